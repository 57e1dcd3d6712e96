#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "engine/core/debug_log.h"
#include "engine/storage/temp_folder.h"

namespace engine {
namespace {

// Files of this process may not grow past `bytes` while it lives (SIGXFSZ ignored, so the write
// fails instead).
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &before_);
    previous_ = signal(SIGXFSZ, SIG_IGN);
    rlimit limited = before_;
    limited.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limited);
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &before_);
    signal(SIGXFSZ, previous_);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit before_{};
  void (*previous_)(int) = nullptr;
};

TEST(DebugLogTest, LinesGoToTheFileAndToAListenerAsPlainText) {
  TempFolder folder;
  std::vector<std::string> heard;
  auto previous = DebugLog::SetListener([&](std::string_view line) { heard.emplace_back(line); });
  DebugLog::OpenFile(folder / "dartdojo.log");
  DebugLog::Log("新建初始忍者 0 号位");
  DebugLog::Log("second line");
  DebugLog::CloseFile();
  DebugLog::SetListener(std::move(previous));

  std::ifstream in(folder / "dartdojo.log");
  std::string first, second;
  std::getline(in, first);
  std::getline(in, second);
  EXPECT_EQ(first, "新建初始忍者 0 号位");
  EXPECT_EQ(second, "second line");
  EXPECT_EQ(heard, (std::vector<std::string>{"新建初始忍者 0 号位", "second line"}));
}

std::string ReadAll(const std::filesystem::path& file) {
  std::ifstream in(file);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Plain lines stay off the console unless echoed; warnings and errors always reach it, marked,
// and the file marks them too while a listener hears the bare line.
TEST(DebugLogTest, WarningsAndErrorsReachTheConsoleMarkedAndPlainLinesOnlyWhenEchoed) {
  TempFolder folder;
  std::vector<std::string> heard;
  auto previous = DebugLog::SetListener([&](std::string_view line) { heard.emplace_back(line); });
  DebugLog::OpenFile(folder / "dartdojo.log");
  DebugLog::SetEcho(false);
  testing::internal::CaptureStderr();
  DebugLog::Log("size4");
  DebugLog::Warn("no coin template");
  DebugLog::Error("the store is gone");
  const std::string quiet = testing::internal::GetCapturedStderr();
  DebugLog::SetEcho(true);
  testing::internal::CaptureStderr();
  DebugLog::Log("end");
  const std::string echoed = testing::internal::GetCapturedStderr();
  DebugLog::CloseFile();
  DebugLog::SetListener(std::move(previous));

  EXPECT_EQ(quiet, "dartdojo: warning: no coin template\ndartdojo: error: the store is gone\n");
  EXPECT_EQ(echoed, "end\n");
  EXPECT_EQ(ReadAll(folder / "dartdojo.log"),
            "size4\nwarning: no coin template\nerror: the store is gone\nend\n");
  EXPECT_EQ(heard,
            (std::vector<std::string>{"size4", "no coin template", "the store is gone", "end"}));
}

// A full log moves to FILE.1, replacing the older copy, so the folder never holds more than
// about twice the limit however long the game runs; a reopened log counts what it holds.
TEST(DebugLogTest, AFullLogIsRotatedIntoOneOldCopy) {
  TempFolder folder;
  const std::filesystem::path file = folder / "dartdojo.log";
  std::ofstream(file) << "0123456789\n";
  DebugLog::SetEcho(false);
  DebugLog::OpenFile(file, 40);
  for (int i = 10; i < 30; ++i) DebugLog::Log("line " + std::to_string(i) + " .....");
  DebugLog::CloseFile();
  DebugLog::SetEcho(true);

  // Each line is 14 bytes: two fit under 40, also after the 11 bytes the file began with.
  EXPECT_EQ(ReadAll(file), "line 28 .....\nline 29 .....\n");
  EXPECT_EQ(ReadAll(folder / "dartdojo.log.1"), "line 26 .....\nline 27 .....\n");
  EXPECT_FALSE(std::filesystem::exists(folder / "dartdojo.log.2"));
}

// A copy that cannot be made (FILE.1 taken by a folder) must not cost the log itself: it is kept
// whole and grows on, and the console hears of it once.
TEST(DebugLogTest, AFailedRotationKeepsTheLogAndSaysSoOnce) {
  TempFolder folder;
  const std::filesystem::path file = folder / "dartdojo.log";
  std::filesystem::create_directories(folder / "dartdojo.log.1" / "in the way");
  DebugLog::SetEcho(false);
  testing::internal::CaptureStderr();
  DebugLog::OpenFile(file, 40);
  std::string expected;
  for (int i = 10; i < 20; ++i) {
    DebugLog::Log("line " + std::to_string(i) + " .....");
    expected += "line " + std::to_string(i) + " .....\n";
  }
  DebugLog::CloseFile();
  const std::string console = testing::internal::GetCapturedStderr();
  DebugLog::SetEcho(true);

  EXPECT_EQ(ReadAll(file), expected);
  EXPECT_EQ(console.find("dartdojo: warning: cannot move the log " + file.string()), 0u) << console;
  EXPECT_EQ(std::count(console.begin(), console.end(), '\n'), 1) << console;
}

// A log that cannot take lines (a device in its place, a full disk) is named on the console
// once, with the reason; a FIFO is never opened, so nothing waits for a reader.
TEST(DebugLogTest, ALogThatCannotBeWrittenIsNamedOnceOnTheConsole) {
  TempFolder folder;
  const struct {
    const char* name;
    std::function<void(const std::filesystem::path&)> make;
    const char* reason;
  } cases[] = {
      {"full device", [](const auto& file) { std::filesystem::create_symlink("/dev/full", file); },
       "a device, not a regular file"},
      {"FIFO", [](const auto& file) { ASSERT_EQ(mkfifo(file.c_str(), 0600), 0); },
       "a FIFO, not a regular file"},
      {"folder", [](const auto& file) { std::filesystem::create_directories(file); },
       "a folder, not a regular file"},
  };
  DebugLog::SetEcho(false);
  for (const auto& c : cases) {
    const std::filesystem::path file = folder / (std::string(c.name) + ".log");
    c.make(file);
    testing::internal::CaptureStderr();
    DebugLog::OpenFile(file);
    DebugLog::Log("one");
    DebugLog::Log("two");
    DebugLog::CloseFile();
    const std::string console = testing::internal::GetCapturedStderr();
    EXPECT_NE(console.find(file.string() + ": " + c.reason), std::string::npos)
        << c.name << ": " << console;
    EXPECT_EQ(std::count(console.begin(), console.end(), '\n'), 1) << c.name << ": " << console;
  }
  DebugLog::SetEcho(true);
}

// Writes that fail after the log opened (the disk fills up) are told once, with the reason.
TEST(DebugLogTest, AFullDiskUnderTheLogIsToldOnce) {
  TempFolder folder;
  const std::filesystem::path file = folder / "dartdojo.log";
  constexpr size_t kFull = 4096;
  std::ofstream(file) << std::string(kFull - 1, '.') << '\n';
  DebugLog::SetEcho(false);
  testing::internal::CaptureStderr();
  DebugLog::OpenFile(file);
  {
    // No file may grow past what the log holds already: every line fails as on a full disk
    // (the captured console stays far below it).
    const FileSizeLimit limit(kFull);
    for (int i = 0; i < 5; ++i) DebugLog::Log("a line of sixteen");
  }
  DebugLog::CloseFile();
  const std::string console = testing::internal::GetCapturedStderr();
  DebugLog::SetEcho(true);

  EXPECT_EQ(console.find("dartdojo: warning: cannot write the log file " + file.string() + ": "),
            0u)
      << console;
  EXPECT_EQ(std::count(console.begin(), console.end(), '\n'), 1) << console;
}

}  // namespace
}  // namespace engine
