/*
 * Separates two reasons why a preferences store will not open and checks that each is handled in
 * its own way. Damaged content is moved aside under a new name and a fresh store takes its place.
 * An obstacle such as a lock, a full disk or missing rights leaves the file alone, since its
 * content may be sound. Both suites put a file or a fault in place, open the store, look at the
 * result and the folder, and then open it again to see which values are there. The last tests
 * cover the renaming itself and a folder that cannot be made.
 */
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
#include "engine/storage/temp_folder.h"
#include "tests/engine/storage/failing_vfs.h"
#include "tests/engine/storage/log_capture.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using testing::FailingVfs;
using testing::LogCapture;

// A file that is missing or cannot be opened reads as an empty string, so callers check separately
// that it exists where that matters.
std::string ReadBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces earlier content. The unnamed stream is flushed and closed when the statement ends, so
// the bytes can be read right after.
void WriteBytes(const fs::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary) << bytes;
}

void RandomBytes(const fs::path& file) {
  // The fixed seed gives the same bytes in each run, so a failure can be repeated.
  std::mt19937 random(7);
  std::string bytes(8192, '\0');
  for (char& byte : bytes) byte = static_cast<char>(random());
  WriteBytes(file, bytes);
}

// A real store with enough rows to span many pages, cut off in the middle.
void TruncatedStore(const fs::path& file) {
  {
    auto prefs = PlayerPrefs::Open(file);
    // Gathers the 2000 writes in one transaction. It is declared after prefs and so ends before
    // the store closes; the block closes both before the file is cut.
    PrefsTransaction fill(*prefs);
    for (int i = 0; i < 2000; ++i)
      prefs->SetString("key" + std::to_string(i), std::string(40, 'x'));
    fill.Commit();
  }
  // A database is a whole number of pages, so half of it plus 100 bytes ends inside a page. With
  // 40 pages of 4096 bytes, 163840 / 2 + 100 = 82020, which is 20 pages and 100 bytes.
  fs::resize_file(file, fs::file_size(file) / 2 + 100);
}

// A database whose prefs table lacks the columns the store needs.
void WrongTable(const fs::path& file) {
  // Made with SQLite directly, because the file has to be a valid database in which only the table
  // is wrong.
  sqlite3* db = nullptr;
  sqlite3_open(file.c_str(), &db);
  sqlite3_exec(db, "CREATE TABLE prefs (name TEXT); INSERT INTO prefs VALUES ('x')", nullptr,
               nullptr, nullptr);
  sqlite3_close(db);
}

// A real store whose header names a schema format SQLite does not know (byte 44).
void UnknownSchemaFormat(const fs::path& file) {
  // The store lives only for this statement, so it is closed before its bytes are read and
  // changed.
  PlayerPrefs::Open(file)->SetInt("coins", 5);
  std::string bytes = ReadBytes(file);
  // The format is a four-byte number with its highest byte first, so byte 47 is the lowest one and
  // the number becomes 13. SQLite knows the formats 1 to 4.
  bytes[47] = 13;
  WriteBytes(file, bytes);
}

struct Damage {
  const char* name;
  std::function<void(const fs::path&)> make;
  // GoogleTest finds this by name and prints the case's name instead of the raw bytes of the
  // struct.
  friend void PrintTo(const Damage& damage, std::ostream* out) { *out << damage.name; }
};

class DamagedStoreTest : public ::testing::TestWithParam<Damage> {};

TEST_P(DamagedStoreTest, IsMovedAsideWithAMessageAndAFreshStoreIsMade) {
  TempFolder folder;
  const fs::path file = folder / "prefs.db";
  GetParam().make(file);
  const bool isFile = fs::is_regular_file(file);
  const std::string before = isFile ? ReadBytes(file) : "";

  // Started after the damage is done, so that it holds no messages from making the file.
  LogCapture log;
  auto prefs = PlayerPrefs::Open(file);

  ASSERT_NE(prefs, nullptr);
  ASSERT_TRUE(prefs->movedAside().has_value());
  const fs::path moved = *prefs->movedAside();
  EXPECT_EQ(moved.parent_path(), file.parent_path());
  // Only the start is compared, as the rest of the name depends on the time of the move.
  EXPECT_TRUE(moved.filename().string().starts_with("prefs.db.corrupt-")) << moved;
  EXPECT_TRUE(fs::exists(moved));
  if (isFile) {
    EXPECT_TRUE(ReadBytes(moved) == before) << "the damaged file is kept as it was";
  }
  EXPECT_NE(log.Find({file.string(), moved.string()}), "") << "the message names both paths";

  prefs->SetInt("coins", 3);
  // The first store has to close before the second opens: an open one holds the file, which is
  // what the "locked" case below is built on.
  prefs.reset();
  prefs = PlayerPrefs::Open(file);
  EXPECT_FALSE(prefs->movedAside().has_value()) << "the fresh store is healthy";
  EXPECT_EQ(prefs->GetInt("coins"), 3);
}

INSTANTIATE_TEST_SUITE_P(Kinds, DamagedStoreTest,
                         ::testing::Values(Damage{"random", RandomBytes},
                                           Damage{"truncated", TruncatedStore},
                                           Damage{"wrongtable", WrongTable},
                                           Damage{"unknownformat", UnknownSchemaFormat}),
                         [](const auto& info) { return std::string(info.param.name); });

// Something that keeps a sound store (or the place of a new one) from being used just now; it
// may hand back a store of its own that holds the file.
struct Obstacle {
  const char* name;
  // A sound store with coins in it is there before the obstacle comes.
  bool storeExists;
  // Permissions do not stop root, so these cannot be shown when running as root.
  bool needsRights;
  // Words of the reason the message gives.
  const char* reason;
  // Called once the store is there. The test keeps the returned store open until its checks are
  // done; null means that the obstacle needs none.
  std::function<std::unique_ptr<PlayerPrefs>(const fs::path&, FailingVfs&)> raise;
  friend void PrintTo(const Obstacle& obstacle, std::ostream* out) { *out << obstacle.name; }
};

// Result of the obstacles that work through the disk or the file system and hold no store.
std::unique_ptr<PlayerPrefs> None() {
  return nullptr;
}

class UnusableStoreTest : public ::testing::TestWithParam<Obstacle> {};

TEST_P(UnusableStoreTest, IsLeftAsItIsAndNoStoreIsMadeInItsPlace) {
  const Obstacle& obstacle = GetParam();
  if (obstacle.needsRights && geteuid() == 0) GTEST_SKIP() << "root ignores permissions";
  // Declared first and so destroyed last, after the stores that may be using it. It injects no
  // fault until an obstacle asks for one, so the sound store below can be written.
  FailingVfs disk;
  TempFolder folder;
  const fs::path file = folder / "prefs.db";
  if (obstacle.storeExists) PlayerPrefs::Open(file)->SetInt("coins", 3);
  // Has to come before the obstacle, since the "unreadable" case would leave nothing to read.
  const std::string before = obstacle.storeExists ? ReadBytes(file) : "";
  std::unique_ptr<PlayerPrefs> holder = obstacle.raise(file, disk);

  LogCapture log;
  // Unlike Open, whose message is looked for in the log, TryOpen hands its message back in the
  // result, and the log is expected to stay empty.
  const PrefsOpenResult opened = PlayerPrefs::TryOpen(file);

  EXPECT_EQ(opened.outcome, PrefsOpenResult::Outcome::kUnusable);
  EXPECT_EQ(opened.prefs, nullptr);
  EXPECT_NE(opened.message.find(file.string()), std::string::npos) << opened.message;
  EXPECT_NE(opened.message.find(obstacle.reason), std::string::npos) << opened.message;
  EXPECT_TRUE(log.lines().empty()) << "the caller tells it, once";
  for (const auto& entry : fs::directory_iterator(folder.path())) {
    EXPECT_EQ(entry.path().string().find(".corrupt-"), std::string::npos) << entry.path();
  }
  if (!obstacle.storeExists) {
    // Asks for a regular file and not for mere existence, because in the "folder" case a directory
    // stands at this path.
    EXPECT_FALSE(fs::is_regular_file(file)) << "no empty store is left to pass for one";
    return;
  }
  // Undoes each kind of obstacle, whichever was raised: SQLITE_OK and nullopt switch the disk
  // faults off, and the permissions are added to those already set. This must come before the
  // bytes are read again.
  holder.reset();
  disk.FailReads(SQLITE_OK);
  disk.FailWrites(SQLITE_OK);
  disk.LimitSpace(std::nullopt);
  fs::permissions(folder.path(), fs::perms::owner_all, fs::perm_options::add);
  fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::add);
  EXPECT_TRUE(ReadBytes(file) == before) << "the store's bytes are untouched";
  auto prefs = PlayerPrefs::Open(file);
  ASSERT_NE(prefs, nullptr);
  EXPECT_EQ(prefs->GetInt("coins"), 3) << "once the obstacle is gone the progress is there";
}

INSTANTIATE_TEST_SUITE_P(Kinds, UnusableStoreTest,
                         ::testing::Values(Obstacle{"locked", true, false, "locked",
                                                    [](const fs::path& file, FailingVfs&) {
                                                      // Stays open in the test's holder, so the second
                                                      // attempt finds the file in use.
                                                      return PlayerPrefs::Open(file);
                                                    }},
                                           Obstacle{"folder", false, false, "directory",
                                                    [](const fs::path& file, FailingVfs&) {
                                                      // Makes a directory at the store's own path. The
                                                      // folder inside keeps it from being empty, so a
                                                      // plain remove could not clear it away either.
                                                      fs::create_directories(file / "inside");
                                                      return None();
                                                    }},
                                           Obstacle{"readerror", true, false, "I/O error",
                                                    [](const fs::path&, FailingVfs& disk) {
                                                      // A failed read says nothing about the bytes
                                                      // themselves, so it must not count as damage.
                                                      disk.FailReads(SQLITE_IOERR_READ);
                                                      return None();
                                                    }},
                                           Obstacle{"fullfornew", false, false, "full",
                                                    [](const fs::path&, FailingVfs& disk) {
                                                      // With no room at all the new store cannot be
                                                      // written, and no empty file may stay behind.
                                                      disk.LimitSpace(0);
                                                      return None();
                                                    }},
                                           Obstacle{"writeerrorfornew", false, false, "I/O error",
                                                    [](const fs::path&, FailingVfs& disk) {
                                                      disk.FailWrites(SQLITE_IOERR_WRITE);
                                                      return None();
                                                    }},
                                           Obstacle{"unreadable", true, true, "Permission denied",
                                                    [](const fs::path& file, FailingVfs&) {
                                                      fs::permissions(file, fs::perms::none);
                                                      return None();
                                                    }},
                                           Obstacle{"readonlyfile", true, true, "read",
                                                    [](const fs::path& file, FailingVfs&) {
                                                      fs::permissions(file, fs::perms::owner_read);
                                                      return None();
                                                    }},
                                           Obstacle{"readonlyfolder", true, true,
                                                    "folder is read-only",
                                                    [](const fs::path& file, FailingVfs&) {
                                                      // Read and execute rights remain, so the folder can
                                                      // be listed and the store reached; without the write
                                                      // right no file can be added or renamed in it.
                                                      fs::permissions(file.parent_path(),
                                                                      fs::perms::owner_read |
                                                                          fs::perms::owner_exec);
                                                      return None();
                                                    }}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MoveAsideTest, NeverReplacesAnEarlierCopyAndTakesTheCompanionsAlong) {
  TempFolder folder;
  const fs::path file = folder / "prefs.db";
  // 2026-12-22 18:33:00 UTC
  const auto when = std::chrono::system_clock::time_point(std::chrono::seconds(1797964380));
  const std::string stamp = "prefs.db.corrupt-20261222T183300Z";
  WriteBytes(folder / stamp, "first copy");
  // Only a companion of copy 2 exists, not the copy itself. The number still counts as taken,
  // because moving the log there would overwrite this file.
  WriteBytes(folder / (stamp + "-2-wal"), "a companion of a second copy");
  WriteBytes(file, "damaged");
  WriteBytes(folder / "prefs.db-wal", "log");
  WriteBytes(folder / "prefs.db-shm", "index");

  std::string error;
  // The time is passed in, which lets the test know the exact name to expect.
  const auto moved = MoveAside(file, when, &error);

  ASSERT_TRUE(moved.has_value()) << error;
  // The plain name is taken by the first copy and -2 by the companion, so -3 is the first free
  // one.
  EXPECT_EQ(moved->filename(), stamp + "-3");
  EXPECT_EQ(ReadBytes(*moved), "damaged");
  // SQLite looks for the companions under the database's full name plus a suffix, so they must
  // carry the new name, number included, to stay with it.
  EXPECT_EQ(ReadBytes(moved->string() + "-wal"), "log");
  EXPECT_EQ(ReadBytes(moved->string() + "-shm"), "index");
  EXPECT_EQ(ReadBytes(folder / stamp), "first copy");
  EXPECT_FALSE(fs::exists(file));
  EXPECT_FALSE(fs::exists(folder / "prefs.db-wal"));
}

TEST(PlayerPrefsOpenTest, AFolderThatCannotBeMadeGivesNullAndAMessage) {
  TempFolder folder;
  // A regular file stands where the path needs a folder, so creating the parent folder fails
  // whoever runs the test, root included.
  WriteBytes(folder / "blocker", "a file where a folder should be");
  const fs::path file = folder / "blocker/prefs.db";
  LogCapture log;
  EXPECT_EQ(PlayerPrefs::Open(file), nullptr);
  EXPECT_NE(log.Find({file.string()}), "");
  EXPECT_EQ(ReadBytes(folder / "blocker"), "a file where a folder should be");
}

}  // namespace
}  // namespace engine
