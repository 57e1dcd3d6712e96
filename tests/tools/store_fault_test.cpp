/*
 * Runs the game on progress stores that are locked, blocked, damaged or on a full disk, and checks
 * that it reports the trouble without losing saved progress. Tests prepare a store through
 * PlayerPrefs, run the game on that folder as a separate process, then look at the messages, the
 * bytes of the file and the saved coins. Any PlayerPrefs object held in the test keeps the store
 * in use, so its lifetime decides what the game meets.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "engine/storage/player_prefs.h"
#include "engine/storage/temp_folder.h"
#include "tests/tools/binary_run.h"

namespace {

namespace fs = std::filesystem;

using tools_testing::BinaryRun;
using tools_testing::ReadText;

// Runs the built game headless on the data folder after `prefix` (shell commands); the output
// holds stdout and stderr, which stay pipes whatever limits the prefix sets on files.
BinaryRun RunGame(const fs::path& data, const std::string& options,
                  const std::string& prefix = "") {
  // The prefix goes in front within the same shell, so limits and ignored signals it sets are
  // inherited by the game. A prefix made of full commands has to end with a semicolon.
  return tools_testing::RunCommand(prefix + " " + tools_testing::BuiltTool("dartdojo") +
                                   " --headless --data-dir " + data.string() + " " + options);
}

// No file may grow at all: the disk is full for every write the game makes (the console is a
// pipe, which the limit does not touch).
const std::string kFullDisk = "trap '' XFSZ; ulimit -f 0;";

size_t LinesWith(const std::string& output, const std::string& part) {
  size_t lines = 0;
  // The search resumes one character after each match, so it counts occurrences; this equals the
  // number of lines while `part` appears at most once in each.
  for (size_t at = output.find(part); at != std::string::npos; at = output.find(part, at + 1)) {
    ++lines;
  }
  return lines;
}

bool AnythingMovedAside(const fs::path& data) {
  return std::any_of(fs::directory_iterator(data), fs::directory_iterator(), [](const auto& entry) {
    return entry.path().filename().string().find(".corrupt-") != std::string::npos;
  });
}

void StoreCoins(const fs::path& store, int coins) {
  // The temporary object is destroyed at the end of the statement, which lets go of the store
  // before the game or ReadText opens it.
  engine::PlayerPrefs::Open(store)->SetInt("money", coins);
}

// One way to make the store unusable. An obstacle can come from `raise`, from the shell prefix, or
// from both.
struct Obstacle {
  // Becomes part of the test's name, so it may hold only letters, digits and underscores.
  const char* name;
  bool storeExists;
  // Returns what must stay alive while the game runs, and the shell prefix of the run.
  std::function<std::unique_ptr<engine::PlayerPrefs>(const fs::path& store)> raise;
  std::string prefix;
  // googletest finds this by its name and prints the obstacle's name instead of the raw bytes of
  // the struct.
  friend void PrintTo(const Obstacle& obstacle, std::ostream* out) { *out << obstacle.name; }
};

class UnusableStoreStartTest : public ::testing::TestWithParam<Obstacle> {};

TEST_P(UnusableStoreStartTest, StopsTheStartWithTheReasonAndLeavesTheStoreAlone) {
  engine::TempFolder data;
  const fs::path store = data / "prefs.sqlite";
  if (GetParam().storeExists) StoreCoins(store, 1234);
  // Read first: closing any descriptor of the file would drop the holder's locks with it.
  const std::string before = GetParam().storeExists ? ReadText(store) : "";
  // Must live until the run is over, since the lock exists only as long as the holder does.
  std::unique_ptr<engine::PlayerPrefs> holder = GetParam().raise(store);

  const BinaryRun run = RunGame(data.path(), "--bot --seconds 5", GetParam().prefix);

  EXPECT_EQ(run.exitCode, 1) << run.output;
  EXPECT_EQ(LinesWith(run.output, "cannot use the progress store " + store.string()), 1u)
      << run.output;
  EXPECT_FALSE(AnythingMovedAside(data.path())) << run.output;
  if (!GetParam().storeExists) {
    // Asks for a regular file rather than for mere existence, because in one case a folder stands
    // at this path and should remain.
    EXPECT_FALSE(fs::is_regular_file(store)) << "no fresh store is made in its place";
    return;
  }
  // Lets go of the lock before the file is read and the store is opened again.
  holder.reset();
  // Compared inside EXPECT_TRUE so that a failure does not print the whole binary file. This comes
  // before the reopening below, which could itself change bytes.
  EXPECT_TRUE(ReadText(store) == before) << "the store's bytes are untouched";
  EXPECT_EQ(engine::PlayerPrefs::Open(store)->GetInt("money"), 1234);
}

INSTANTIATE_TEST_SUITE_P(Kinds, UnusableStoreStartTest,
                         ::testing::Values(Obstacle{"lockedbyanothercopy", true,
                                                    [](const fs::path& store) {
                                                      return engine::PlayerPrefs::Open(store);
                                                    },
                                                    ""},
                                           Obstacle{"afolderinitsplace", false,
                                                    [](const fs::path& store) {
                                                      fs::create_directories(store);
                                                      // Null, as the folder stays in place without an
                                                      // object to hold it.
                                                      return std::unique_ptr<engine::PlayerPrefs>();
                                                    },
                                                    ""},
                                           Obstacle{"newstoreonafulldisk", false,
                                                    [](const fs::path&) {
                                                      // Nothing to prepare: the file size limit in the
                                                      // prefix is the obstacle. It ignores XFSZ, so a
                                                      // write over the limit returns an error instead of
                                                      // killing the game.
                                                      return std::unique_ptr<engine::PlayerPrefs>();
                                                    },
                                                    kFullDisk}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(StoreFaultTest, SavesFailingOnAFullDiskAreToldOnceAndTheRunFails) {
  engine::TempFolder data;
  const fs::path store = data / "prefs.sqlite";
  StoreCoins(store, 1234);
  const std::string before = ReadText(store);

  // The store already exists and can be read, so the game gets past its start and fails only when
  // it saves.
  const BinaryRun run = RunGame(data.path(), "--bot --seconds 60", kFullDisk);

  EXPECT_EQ(run.exitCode, 1) << run.output;
  // Two messages at most, however many saves fail in 60 s; a line for each failure would raise the
  // count.
  EXPECT_EQ(LinesWith(run.output, "cannot save to the progress store " + store.string()), 2u)
      << "the first failure, then the run's end: " << run.output;
  EXPECT_EQ(LinesWith(run.output, "progress is not saved"), 1u) << run.output;
  EXPECT_FALSE(AnythingMovedAside(data.path()));
  EXPECT_TRUE(ReadText(store) == before) << "the sound store is neither replaced nor emptied";
  EXPECT_EQ(engine::PlayerPrefs::Open(store)->GetInt("money"), 1234);
}

TEST(StoreFaultTest, ADamagedStoreIsNamedWhereItWasMoved) {
  engine::TempFolder data;
  std::ofstream(data / "prefs.sqlite", std::ios::binary) << std::string(4096, '\x5a');

  const BinaryRun run = RunGame(data.path(), "--seconds 1");

  EXPECT_EQ(run.exitCode, 0) << run.output;
  std::string moved;
  for (const auto& entry : fs::directory_iterator(data.path())) {
    if (entry.path().filename().string().starts_with("prefs.sqlite.corrupt-")) {
      moved = entry.path().string();
    }
  }
  // Needed before the next check: with an empty path the search would accept a message that names
  // no file.
  ASSERT_NE(moved, "");
  EXPECT_NE(run.output.find("moved aside as " + moved), std::string::npos) << run.output;
}

}  // namespace
