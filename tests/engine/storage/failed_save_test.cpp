/*
 * Makes the disk under SQLite fail on demand and checks what PlayerPrefs does with progress it
 * cannot save. The fixture opens a store through FailingVfs; a test strikes the disk, goes on
 * changing keys, heals it, and in most cases reopens the store to see what reached the file. In
 * between, reads are answered from memory, while Flush, HasUnsavedChanges, saveFailure and the
 * captured log show how saving stands.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <ostream>

#include "engine/storage/player_prefs.h"
#include "engine/storage/temp_folder.h"
#include "tests/engine/storage/failing_vfs.h"
#include "tests/engine/storage/log_capture.h"
#include "tests/engine/storage/refused_key.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using testing::FailingVfs;
using testing::LogCapture;

// Counts lines instead of looking for one, so a failure reported once can be told from one
// repeated each frame.
size_t LinesWith(const LogCapture& log, std::string_view part) {
  return std::count_if(log.lines().begin(), log.lines().end(),
                       [&](const std::string& line) { return line.find(part) != line.npos; });
}

class FailedSaveTest : public ::testing::Test {
 protected:
  std::unique_ptr<PlayerPrefs> Reopen() {
    // The old store has to be closed before the same file is opened again. Assigning the result of
    // Open alone would have both alive for a moment.
    prefs.reset();
    return PlayerPrefs::Open(file, options);
  }

  // First, so every file the store opens goes through it, and last to go.
  FailingVfs disk;
  TempFolder folder;
  fs::path file = folder / "prefs.db";
  // Retries come quickly, so a test that waits for one is short.
  PrefsOptions options{.durable = true, .retryAfter = std::chrono::milliseconds(20)};
  // Declared after the file and the options because its initializer uses them. Members go in
  // reverse order, so the store closes before its folder is removed.
  std::unique_ptr<PlayerPrefs> prefs = PlayerPrefs::Open(file, options);
};

struct Fault {
  const char* name;
  std::function<void(FailingVfs&)> strike;
  // GoogleTest finds this by argument type and prints the fault's name instead of the raw bytes of
  // the struct.
  friend void PrintTo(const Fault& fault, std::ostream* out) { *out << fault.name; }
};

// Lifts both kinds of write fault, so a test need not know which one struck.
void Heal(FailingVfs& disk) {
  disk.LimitSpace(std::nullopt);
  disk.FailWrites(SQLITE_OK);
}

class FailedSaveKindsTest : public FailedSaveTest, public ::testing::WithParamInterface<Fault> {};

TEST_P(FailedSaveKindsTest, ProgressIsKeptSaidOnceAndSavedWhenTheDiskWorksAgain) {
  ASSERT_NE(prefs, nullptr);
  prefs->SetInt("coins", 5);
  LogCapture log;
  GetParam().strike(disk);

  // A coin a frame, each frame's save failing.
  for (int coin = 1; coin <= 20; ++coin) {
    prefs->SetInt("coins", 5 + coin);
    prefs->EndFrame();
  }
  prefs->SetString("hero", "Kage");
  // A delete followed by a new value for the same key, with neither saved: the later change has to
  // win.
  prefs->DeleteKey("coins");
  prefs->SetInt("coins", 25);
  {
    PrefsTransaction purchase(*prefs);
    prefs->SetInt("coins", 0);
    prefs->SetInt("darts", 3);
    EXPECT_TRUE(purchase.Commit()) << "a purchase lands whole in memory while saves fail";
  }
  EXPECT_EQ(prefs->GetInt("coins"), 0);
  EXPECT_EQ(prefs->GetInt("darts"), 3);
  EXPECT_EQ(prefs->GetString("hero"), "Kage");
  EXPECT_FALSE(prefs->Flush());
  EXPECT_TRUE(prefs->HasUnsavedChanges());
  EXPECT_NE(prefs->saveFailure().find(file.string()), std::string::npos) << prefs->saveFailure();
  EXPECT_TRUE(prefs->TakeSaveFailureNotice());
  EXPECT_FALSE(prefs->TakeSaveFailureNotice()) << "the notice is given once";
  // The 20 frames and the Flush all failed, yet they share a single line.
  EXPECT_EQ(LinesWith(log, "cannot save"), 1u) << "one line, not one per coin";
  EXPECT_NE(log.Find({"cannot save", file.string()}), "");

  Heal(disk);
  ::testing::internal::CaptureStderr();
  EXPECT_TRUE(prefs->Flush());
  const std::string console = ::testing::internal::GetCapturedStderr();
  EXPECT_FALSE(prefs->HasUnsavedChanges());
  EXPECT_EQ(prefs->saveFailure(), "");
  EXPECT_NE(log.Find({file.string(), "takes writes again"}), "");
  EXPECT_NE(console.find("dartdojo: the progress store " + file.string() + " takes writes again"),
            std::string::npos)
      << "the console that heard of the failure hears of its end: " << console;

  // The successful Flush ended the first failure, so a new one must raise the notice again.
  GetParam().strike(disk);
  prefs->SetInt("darts", 4);
  EXPECT_FALSE(prefs->Flush());
  EXPECT_TRUE(prefs->TakeSaveFailureNotice()) << "saves failing again are told again";
  Heal(disk);
  // The darts value of 4 is still unsaved here, so the next commit has to carry both keys.
  prefs->SetInt("level", 2);
  // No Flush: the writer's next try carries the unsaved one along with the new one.
  prefs->AwaitDurable(prefs->EndFrame());
  EXPECT_FALSE(prefs->HasUnsavedChanges());

  prefs = Reopen();
  ASSERT_NE(prefs, nullptr);
  // The default of -1 tells a stored 0 from a missing key, for which 0 would prove nothing.
  EXPECT_EQ(prefs->GetInt("coins", -1), 0);
  EXPECT_EQ(prefs->GetInt("darts"), 4);
  EXPECT_EQ(prefs->GetInt("level"), 2);
  EXPECT_EQ(prefs->GetString("hero"), "Kage");
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, FailedSaveKindsTest,
    ::testing::Values(
        Fault{"full", [](FailingVfs& disk) { disk.LimitSpace(0); }},
        Fault{"writeerror", [](FailingVfs& disk) { disk.FailWrites(SQLITE_IOERR_WRITE); }},
        Fault{"readonly", [](FailingVfs& disk) { disk.FailWrites(SQLITE_READONLY); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FailedSaveTest, ProgressIsSavedWhenTheDiskHasRoomAgainThoughNothingNewIsWritten) {
  prefs->SetInt("coins", 5);
  disk.LimitSpace(0);
  const uint64_t batch = prefs->EndFrame();
  EXPECT_FALSE(prefs->Flush());
  Heal(disk);
  // Nothing has been changed since the disk was healed, so this wait ends only through another try
  // at the batch that failed.
  prefs->AwaitDurable(batch);
  EXPECT_FALSE(prefs->HasUnsavedChanges());
  EXPECT_EQ(prefs->saveFailure(), "");
  prefs = Reopen();
  EXPECT_EQ(prefs->GetInt("coins"), 5);
}

TEST_F(FailedSaveTest, ChangesStillUnsavedAtCloseAreNamedAsLost) {
  prefs->SetInt("coins", 5);
  ASSERT_TRUE(prefs->Flush());
  disk.LimitSpace(0);
  prefs->SetInt("coins", 6);
  // Set up before Reopen, because the message about lost changes is logged while the old store
  // closes.
  LogCapture log;
  prefs = Reopen();
  EXPECT_NE(log.Find({file.string(), "unsaved", "lost"}), "");
  EXPECT_EQ(prefs->GetInt("coins"), 5) << "the file holds the last saved state";
}

TEST_F(FailedSaveTest, TheLogStaysSmallEnoughForAFewHundredKilobytesOfFreeSpace) {
  // Room for 3000 commits only if the log reuses its space: adding even one page of 512 bytes,
  // SQLite's smallest, each time would take about 1.5 MB.
  disk.LimitSpace(300 * 1024);
  for (int save = 0; save < 3000; ++save) {
    prefs->SetInt("coins", save);
    // The 40 keys hold at most 199 characters each, so the data stays under 8000 characters while
    // its values keep changing.
    prefs->SetString("key" + std::to_string(save % 40), std::string(save % 200, 'x'));
    // One commit per frame, as in play.
    prefs->AwaitDurable(prefs->EndFrame());
  }
  EXPECT_FALSE(prefs->HasUnsavedChanges()) << prefs->saveFailure();
  EXPECT_FALSE(prefs->TakeSaveFailureNotice());
  // Measured while the store is open, since SQLite normally deletes the write-ahead log when the
  // last connection closes.
  EXPECT_LT(fs::file_size(file.string() + "-wal"), 128u * 1024);
}

TEST_F(FailedSaveTest, ARefusedPurchaseWhileSavesFailKeepsTheUnsavedProgress) {
  // The store is closed while the file is prepared to refuse the key, then opened on the prepared
  // file.
  prefs.reset();
  testing::RefuseWritesOf(file, "refused");
  prefs = PlayerPrefs::Open(file, options);
  ASSERT_NE(prefs, nullptr);
  disk.LimitSpace(0);
  prefs->SetInt("coins", 7);
  LogCapture log;
  {
    PrefsTransaction purchase(*prefs);
    prefs->SetInt("coins", 2);
    prefs->SetInt("Locked", 1);
    // True although the key will be refused: with the disk full, the purchase has so far landed
    // only in memory.
    EXPECT_TRUE(purchase.Commit());
  }
  EXPECT_FALSE(prefs->Flush());
  EXPECT_NE(log.Find({"'Locked'", file.string(), "refused", "undone"}), "")
      << "SQLite will never take it, so the purchase is dropped";
  // Undoing the purchase takes coins from 2 back to 7, the unsaved value from before it, and not
  // to what the file holds. That 7 is why unsaved changes remain.
  EXPECT_EQ(prefs->GetInt("coins"), 7);
  EXPECT_FALSE(prefs->HasKey("Locked"));
  EXPECT_TRUE(prefs->HasUnsavedChanges());

  Heal(disk);
  // With the refused purchase dropped, nothing blocks the remaining change, and coins reaches the
  // file as 7.
  EXPECT_TRUE(prefs->Flush());
  prefs = Reopen();
  EXPECT_EQ(prefs->GetInt("coins"), 7);
  EXPECT_FALSE(prefs->HasKey("Locked"));
}

}  // namespace
}  // namespace engine
