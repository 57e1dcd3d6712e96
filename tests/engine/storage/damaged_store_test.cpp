#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <iterator>
#include <ostream>
#include <random>

#include "engine/storage/move_aside.h"
#include "engine/storage/player_prefs.h"
#include "tests/engine/storage/log_capture.h"
#include "engine/storage/temp_folder.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using testing::LogCapture;

std::string ReadBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const fs::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary) << bytes;
}

void RandomBytes(const fs::path& file) {
  std::mt19937 random(7);
  std::string bytes(8192, '\0');
  for (char& byte : bytes) byte = static_cast<char>(random());
  WriteBytes(file, bytes);
}

// A real store with enough rows to span many pages, cut off in the middle.
void TruncatedStore(const fs::path& file) {
  {
    auto prefs = PlayerPrefs::Open(file);
    PrefsTransaction fill(*prefs);
    for (int i = 0; i < 2000; ++i)
      prefs->SetString("key" + std::to_string(i), std::string(40, 'x'));
    fill.Commit();
  }
  fs::resize_file(file, fs::file_size(file) / 2 + 100);
}

void Folder(const fs::path& file) {
  fs::create_directories(file / "inside");
}

void Unreadable(const fs::path& file) {
  { auto prefs = PlayerPrefs::Open(file); }
  fs::permissions(file, fs::perms::none);
}

// A database whose prefs table lacks the columns the store needs.
void WrongTable(const fs::path& file) {
  sqlite3* db = nullptr;
  sqlite3_open(file.c_str(), &db);
  sqlite3_exec(db, "CREATE TABLE prefs (name TEXT); INSERT INTO prefs VALUES ('x')", nullptr,
               nullptr, nullptr);
  sqlite3_close(db);
}

struct Damage {
  const char* name;
  std::function<void(const fs::path&)> make;
  friend void PrintTo(const Damage& damage, std::ostream* out) { *out << damage.name; }
};

class DamagedStoreTest : public ::testing::TestWithParam<Damage> {};

TEST_P(DamagedStoreTest, IsMovedAsideWithAMessageAndAFreshStoreIsMade) {
  if (GetParam().name == std::string("unreadable") && geteuid() == 0) {
    GTEST_SKIP() << "permissions do not stop root from reading";
  }
  TempFolder folder;
  const fs::path file = folder / "prefs.db";
  GetParam().make(file);
  const bool isFile = fs::is_regular_file(file);
  const std::string before = isFile ? ReadBytes(file) : "";

  LogCapture log;
  auto prefs = PlayerPrefs::Open(file);

  ASSERT_NE(prefs, nullptr);
  ASSERT_TRUE(prefs->movedAside().has_value());
  const fs::path moved = *prefs->movedAside();
  EXPECT_EQ(moved.parent_path(), file.parent_path());
  EXPECT_TRUE(moved.filename().string().starts_with("prefs.db.corrupt-")) << moved;
  EXPECT_TRUE(fs::exists(moved));
  if (isFile) {
    EXPECT_TRUE(ReadBytes(moved) == before) << "the damaged file is kept as it was";
  }
  EXPECT_NE(log.Find({file.string(), moved.string()}), "") << "the message names both paths";

  prefs->SetInt("coins", 3);
  prefs.reset();
  prefs = PlayerPrefs::Open(file);
  EXPECT_FALSE(prefs->movedAside().has_value()) << "the fresh store is healthy";
  EXPECT_EQ(prefs->GetInt("coins"), 3);
}

INSTANTIATE_TEST_SUITE_P(Kinds, DamagedStoreTest,
                         ::testing::Values(Damage{"random", RandomBytes},
                                           Damage{"truncated", TruncatedStore},
                                           Damage{"folder", Folder},
                                           Damage{"unreadable", Unreadable},
                                           Damage{"wrongtable", WrongTable}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MoveAsideTest, NeverReplacesAnEarlierCopyAndTakesTheCompanionsAlong) {
  TempFolder folder;
  const fs::path file = folder / "prefs.db";
  // 2026-12-22 18:33:00 UTC
  const auto when = std::chrono::system_clock::time_point(std::chrono::seconds(1797964380));
  const std::string stamp = "prefs.db.corrupt-20261222T183300Z";
  WriteBytes(folder / stamp, "first copy");
  WriteBytes(folder / (stamp + "-2-wal"), "a companion of a second copy");
  WriteBytes(file, "damaged");
  WriteBytes(folder / "prefs.db-wal", "log");
  WriteBytes(folder / "prefs.db-shm", "index");

  std::string error;
  const auto moved = MoveAside(file, when, &error);

  ASSERT_TRUE(moved.has_value()) << error;
  EXPECT_EQ(moved->filename(), stamp + "-3");
  EXPECT_EQ(ReadBytes(*moved), "damaged");
  EXPECT_EQ(ReadBytes(moved->string() + "-wal"), "log");
  EXPECT_EQ(ReadBytes(moved->string() + "-shm"), "index");
  EXPECT_EQ(ReadBytes(folder / stamp), "first copy");
  EXPECT_FALSE(fs::exists(file));
  EXPECT_FALSE(fs::exists(folder / "prefs.db-wal"));
}

TEST(PlayerPrefsOpenTest, AFolderThatCannotBeMadeGivesNullAndAMessage) {
  TempFolder folder;
  WriteBytes(folder / "blocker", "a file where a folder should be");
  const fs::path file = folder / "blocker/prefs.db";
  LogCapture log;
  EXPECT_EQ(PlayerPrefs::Open(file), nullptr);
  EXPECT_NE(log.Find({file.string()}), "");
  EXPECT_EQ(ReadBytes(folder / "blocker"), "a file where a folder should be");
}

}  // namespace
}  // namespace engine
