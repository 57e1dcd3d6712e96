/*
 * Checks reading with a size limit against what may stand at a path: regular files around the
 * limit, nothing at all, a device, a FIFO and a folder. A table drives the first test, which makes
 * each entry, reads it and compares the outcome, the error and the bytes. The second test covers
 * reading just the end of a file.
 */
#include "engine/storage/regular_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "engine/storage/temp_folder.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Whatever stands at the path, the read ends at once (a FIFO without a writer included) and
// takes no more than the limit.
TEST(RegularFileTest, OnlyARegularFileWithinTheLimitIsRead) {
  TempFolder folder;
  // Each error is written without the path, which the loop puts in front before comparing.
  const struct {
    const char* name;
    std::function<void(const fs::path&)> make;
    RegularFile::Outcome outcome;
    const char* error;
  } cases[] = {
      {"small", [](const fs::path& file) { std::ofstream(file) << "{\"a\":1}"; },
       RegularFile::Outcome::kRead, ""},
      {"at the limit", [](const fs::path& file) { std::ofstream(file) << std::string(64, 'x'); },
       RegularFile::Outcome::kRead, ""},
      {"missing", [](const fs::path&) {}, RegularFile::Outcome::kMissing, ""},
      {"over the limit", [](const fs::path& file) { std::ofstream(file) << std::string(65, 'x'); },
       RegularFile::Outcome::kRefused, "larger than the 64 bytes it may hold"},
      {"endless device", [](const fs::path& file) { fs::create_symlink("/dev/zero", file); },
       RegularFile::Outcome::kRefused, "a device, not a regular file"},
      {"FIFO", [](const fs::path& file) { ASSERT_EQ(mkfifo(file.c_str(), 0600), 0); },
       RegularFile::Outcome::kRefused, "a FIFO, not a regular file"},
      {"folder", [](const fs::path& file) { fs::create_directories(file); },
       RegularFile::Outcome::kRefused, "a folder, not a regular file"},
  };
  for (const auto& c : cases) {
    const fs::path file = folder / c.name;
    c.make(file);
    // With a limit of 64, the file of 64 bytes is read and the one of 65 is refused.
    const RegularFile::Result read = RegularFile::Read(file, 64);
    EXPECT_EQ(read.outcome, c.outcome) << c.name << ": " << read.error;
    if (c.outcome == RegularFile::Outcome::kRefused) {
      EXPECT_EQ(read.error, file.string() + ": " + c.error) << c.name;
      EXPECT_TRUE(read.bytes.empty()) << c.name;
    }
    if (c.outcome == RegularFile::Outcome::kRead) {
      std::ifstream in(file, std::ios::binary);
      const std::string whole{std::istreambuf_iterator<char>(in), {}};
      EXPECT_EQ(read.bytes, whole) << c.name;
      EXPECT_EQ(read.size, whole.size()) << c.name;
    }
    // Being too large bars a file from being read but not from being written, so that refused case
    // counts as writable along with the read and missing ones.
    EXPECT_EQ(
        RegularFile::WhyNotWritable(file).empty(),
        c.outcome != RegularFile::Outcome::kRefused || std::string(c.name) == "over the limit")
        << c.name;
  }
}

TEST(RegularFileTest, ATailIsTheLastBytesAndTheWholeSize) {
  TempFolder folder;
  const fs::path file = folder / "events";
  std::ofstream(file) << std::string(1000, 'a') << "the end\n";

  const RegularFile::Result tail = RegularFile::ReadTail(file, 8);
  EXPECT_TRUE(tail.read());
  EXPECT_EQ(tail.bytes, "the end\n");
  // The size is that of the whole file, 1000 + 8 bytes, although just the last 8 are returned.
  EXPECT_EQ(tail.size, 1008u);
  // A limit beyond the file's size gives the whole file.
  EXPECT_EQ(RegularFile::ReadTail(file, 4096).bytes.size(), 1008u);
  EXPECT_EQ(RegularFile::ReadTail("/dev/full", 8).outcome, RegularFile::Outcome::kRefused);
}

}  // namespace
}  // namespace engine
