/*
 * Tests a typed key-value store kept in an SQLite file. Most tests write through the setters,
 * close and open the store again with Reopen(), and read the values back, so that the answer comes
 * from the file and not from memory. Reads see a write at once, while the file gets it later in
 * numbered batches that EndFrame() hands over and AwaitDurable() or Flush() waits for.
 * PrefsTransaction groups writes so that they land together or not at all. Other tests kill a
 * child process in the middle of its work, or put a trigger in the database so that SQLite itself
 * turns writes down.
 */
#include "engine/storage/player_prefs.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cmath>
#include <cstdlib>
#include <limits>

#include "engine/storage/temp_folder.h"
#include "tests/engine/storage/log_capture.h"
#include "tests/engine/storage/refused_key.h"

namespace engine {
namespace {

using testing::LogCapture;

class PlayerPrefsTest : public ::testing::Test {
 protected:
  // The old store is closed before the new one is opened, because Open() gives null for a file
  // still in use. The result is returned and not kept, so the caller has to assign it to prefs.
  std::unique_ptr<PlayerPrefs> Reopen() {
    prefs.reset();
    return PlayerPrefs::Open(file);
  }

  // The order of these members matters: file is built from folder, and prefs opens file. They are
  // destroyed in reverse, so the store is closed before its folder is removed.
  TempFolder folder;
  std::filesystem::path file = folder / "save/deeper/prefs.db";
  std::unique_ptr<PlayerPrefs> prefs = PlayerPrefs::Open(file);
};

TEST_F(PlayerPrefsTest, ValuesOfEveryTypeSurviveClosingAndReopening) {
  ASSERT_NE(prefs, nullptr);
  EXPECT_TRUE(std::filesystem::is_regular_file(file)) << "the missing folders are made";
  // The length is given because a string built from the literal alone would end at the NUL and
  // hold just "a".
  const std::string textWithNul("a\0b", 3);
  prefs->SetInt("min", std::numeric_limits<int32_t>::min());
  prefs->SetInt("max", std::numeric_limits<int32_t>::max());
  // The floats are compared exactly after the reopening, so a store that rounds them on the way,
  // or flushes the smallest subnormal to zero, fails here.
  prefs->SetFloat("third", 1.0f / 3.0f);
  prefs->SetFloat("tiny", std::numeric_limits<float>::denorm_min());
  prefs->SetFloat("infinite", -std::numeric_limits<float>::infinity());
  prefs->SetString("name", "忍者 ✓");
  prefs->SetString("empty", "");
  prefs->SetString("nul", textWithNul);
  // The empty string is a key like another and must come back with its value.
  prefs->SetInt("", 5);

  prefs = Reopen();
  ASSERT_NE(prefs, nullptr);
  EXPECT_FALSE(prefs->movedAside().has_value());
  EXPECT_EQ(prefs->GetInt("min"), std::numeric_limits<int32_t>::min());
  EXPECT_EQ(prefs->GetInt("max"), std::numeric_limits<int32_t>::max());
  EXPECT_EQ(prefs->GetFloat("third"), 1.0f / 3.0f);
  EXPECT_EQ(prefs->GetFloat("tiny"), std::numeric_limits<float>::denorm_min());
  EXPECT_EQ(prefs->GetFloat("infinite"), -std::numeric_limits<float>::infinity());
  EXPECT_EQ(prefs->GetString("name"), "忍者 ✓");
  // A stored empty string must differ from a missing key: were it taken for missing, the next read
  // would give "fallback".
  EXPECT_TRUE(prefs->HasKey("empty"));
  EXPECT_EQ(prefs->GetString("empty", "fallback"), "");
  EXPECT_EQ(prefs->GetString("nul"), textWithNul);
  EXPECT_EQ(prefs->GetInt("", 0), 5);
}

TEST_F(PlayerPrefsTest, MissingKeysAndKeysOfAnotherTypeGiveTheFallback) {
  prefs->SetInt("coins", 12);
  prefs->SetFloat("speed", 2.5f);
  prefs->SetString("hero", "Kage");

  EXPECT_EQ(prefs->GetInt("nothing", 7), 7);
  // Numbers are not converted between types: coins holds the int 12, yet reading it as a float
  // gives the fallback 1.5 and not 12.
  EXPECT_EQ(prefs->GetFloat("coins", 1.5f), 1.5f);
  EXPECT_EQ(prefs->GetString("coins", "none"), "none");
  EXPECT_EQ(prefs->GetInt("speed", -1), -1);
  EXPECT_EQ(prefs->GetInt("hero", -1), -1);
  EXPECT_EQ(prefs->GetFloat("hero", 0.5f), 0.5f);
  EXPECT_FALSE(prefs->HasKey("nothing"));

  // Writing another type replaces the value and its type.
  prefs->SetString("coins", "many");
  EXPECT_EQ(prefs->GetInt("coins", -1), -1);
  EXPECT_EQ(prefs->GetString("coins"), "many");
}

TEST_F(PlayerPrefsTest, NanIsRefusedAndTheOldValueKept) {
  LogCapture log;
  prefs->SetFloat("speed", 2.5f);
  // SQLite stores a NaN as NULL, so it could not come back as a float. The write is dropped with a
  // log line naming the key, and 2.5 stays.
  prefs->SetFloat("speed", std::nanf(""));
  EXPECT_EQ(prefs->GetFloat("speed"), 2.5f);
  EXPECT_NE(log.Find({"speed", "NaN"}), "");
}

TEST_F(PlayerPrefsTest, DeleteKeyAndDeleteAllLast) {
  prefs->SetInt("a", 1);
  prefs->SetFloat("b", 2);
  prefs->SetString("c", "3");
  prefs->DeleteKey("a");
  EXPECT_FALSE(prefs->HasKey("a"));
  EXPECT_TRUE(prefs->HasKey("b"));

  prefs->DeleteAll();
  // Reopening shows that the deletions reached the file and not just the values in memory.
  prefs = Reopen();
  for (const char* key : {"a", "b", "c"}) EXPECT_FALSE(prefs->HasKey(key)) << key;
  prefs->SetInt("a", 4);
  EXPECT_EQ(prefs->GetInt("a"), 4) << "the store still takes writes after DeleteAll";
}

// The child process writes and dies without closing anything, as in a kill -9. The first frame's
// writes are waited for the way the game never does: on the writer's word, after one EndFrame()
// and nothing else, which is the longest a save may take (one frame, then the commits).
void WriteThenDie(const std::filesystem::path& file, const PrefsOptions& options) {
  auto prefs = PlayerPrefs::Open(file, options);
  prefs->SetInt("coins", 70);
  prefs->SetString("hero", "Kage");
  // Set and deleted within one frame: the batch must keep the order of the two, or the key would
  // turn up after the crash.
  prefs->SetInt("trial", 1);
  prefs->DeleteKey("trial");
  const uint64_t firstFrame = prefs->EndFrame();
  prefs->AwaitDurable(firstFrame);
  // A failed expectation in the child would not reach the parent's results, so the exit code
  // carries the verdict: 1 fails the EXPECT_EXIT that waits for 0.
  if (prefs->durableUpTo() < firstFrame) std::_Exit(1);
  PrefsTransaction purchase(*prefs);
  // This purchase is never committed, so the parent must find 70 coins and not 0, and no sword.
  prefs->SetInt("coins", 0);
  {
    PrefsTransaction inner(*prefs);
    prefs->SetInt("sword", 1);
    inner.Commit();  // lands nothing before the outer commit
  }
  // An open purchase is not handed over with the frame.
  prefs->AwaitDurable(prefs->EndFrame());
  // _Exit runs no destructors, so the store is not closed and the open purchase is not rolled back
  // by leaving its scope.
  std::_Exit(0);
}

// A store that need not survive a power cut (--fresh) still survives the game being killed.
class PlayerPrefsCrashTest : public PlayerPrefsTest, public ::testing::WithParamInterface<bool> {};

TEST_P(PlayerPrefsCrashTest, ACrashKeepsEverySavedFrameAndNoHalfTransaction) {
  // The child opens the same file, which would fail while the fixture's own store holds it.
  prefs.reset();
  EXPECT_EXIT(WriteThenDie(file, PrefsOptions{.durable = GetParam()}), ::testing::ExitedWithCode(0),
              "");
  // SQLite removes the -wal file when the last connection closes cleanly, so finding it proves
  // that the child died with the store open. The Open() that follows has to recover the saved
  // frame from it.
  EXPECT_TRUE(std::filesystem::exists(file.string() + "-wal")) << "the log was left unmerged";
  prefs = PlayerPrefs::Open(file);
  ASSERT_NE(prefs, nullptr);
  EXPECT_FALSE(prefs->movedAside().has_value());
  EXPECT_EQ(prefs->GetInt("coins"), 70);
  EXPECT_EQ(prefs->GetString("hero"), "Kage");
  EXPECT_FALSE(prefs->HasKey("trial"));
  EXPECT_FALSE(prefs->HasKey("sword"));
}

// Bool() runs the crash test with durable false and then true; the lambda names the two runs
// "fresh" and "durable".
INSTANTIATE_TEST_SUITE_P(Sync, PlayerPrefsCrashTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "durable" : "fresh"; });

TEST_F(PlayerPrefsTest, EndFrameNumbersTheBatchThatHoldsTheWrites) {
  EXPECT_EQ(prefs->EndFrame(), 0u) << "a frame that wrote nothing hands nothing over";
  prefs->SetInt("coins", 1);
  EXPECT_EQ(prefs->GetInt("coins"), 1) << "reads see a write at once";
  const uint64_t first = prefs->EndFrame();
  prefs->SetInt("coins", 2);
  prefs->SetInt("darts", 1);
  const uint64_t second = prefs->EndFrame();
  // An idle frame gives the number of the latest batch again, so a caller can wait on the result
  // whether or not the frame wrote something.
  EXPECT_EQ(prefs->EndFrame(), second);
  ASSERT_GT(second, first);
  prefs->AwaitDurable(second);
  EXPECT_GE(prefs->durableUpTo(), second);
  prefs = Reopen();
  EXPECT_EQ(prefs->GetInt("coins"), 2);
  EXPECT_EQ(prefs->GetInt("darts"), 1);
}

TEST_F(PlayerPrefsTest, AStoreInUseCannotBeOpenedTwiceAndIsLeftAlone) {
  prefs->SetInt("coins", 8);
  LogCapture log;
  // A file that is locked must not be mistaken for a damaged one: the second Open() gives null and
  // logs the path, but moves nothing aside.
  EXPECT_EQ(PlayerPrefs::Open(file), nullptr);
  EXPECT_NE(log.Find({file.string(), "locked"}), "");
  EXPECT_EQ(log.Find({"moved aside"}), "");
  // The failed second opening must not disturb the first store, which goes on to save 9.
  prefs->SetInt("coins", 9);
  prefs = Reopen();
  ASSERT_NE(prefs, nullptr);
  EXPECT_FALSE(prefs->movedAside().has_value());
  EXPECT_EQ(prefs->GetInt("coins"), 9);
}

TEST_F(PlayerPrefsTest, CommittedTransactionLasts) {
  prefs->SetInt("coins", 100);
  {
    // The block ends the transaction before Reopen() destroys the store it was made on.
    PrefsTransaction purchase(*prefs);
    prefs->SetInt("coins", 40);
    prefs->SetInt("darts", 2);
    EXPECT_EQ(prefs->GetInt("coins"), 40) << "reads inside see the transaction's writes";
    EXPECT_TRUE(purchase.Commit());
  }
  prefs = Reopen();
  EXPECT_EQ(prefs->GetInt("coins"), 40);
  EXPECT_EQ(prefs->GetInt("darts"), 2);
}

TEST_F(PlayerPrefsTest, TransactionLeftWithoutCommitRollsBack) {
  prefs->SetInt("coins", 100);
  {
    PrefsTransaction purchase(*prefs);
    prefs->SetInt("coins", 40);
    prefs->SetString("skin", "red");
    // DeleteAll() belongs to the transaction too. Coins go from 100 to 40 to gone, and leaving the
    // block without Commit() brings back 100.
    prefs->DeleteAll();
  }
  EXPECT_EQ(prefs->GetInt("coins"), 100);
  EXPECT_FALSE(prefs->HasKey("skin"));
  prefs->SetInt("after", 1);  // autocommit again: durable on its own
  prefs = Reopen();
  EXPECT_EQ(prefs->GetInt("coins"), 100);
  EXPECT_EQ(prefs->GetInt("after"), 1);
}

TEST_F(PlayerPrefsTest, NestedTransactionsJoinTheOutermost) {
  {
    PrefsTransaction outer(*prefs);
    prefs->SetInt("coins", 1);
    {
      PrefsTransaction inner(*prefs);
      prefs->SetInt("darts", 2);
      // An inner Commit() reports success although its writes wait for the outer one to land.
      EXPECT_TRUE(inner.Commit());
    }
    EXPECT_TRUE(outer.Commit());
  }
  prefs = Reopen();
  EXPECT_EQ(prefs->GetInt("coins"), 1);
  EXPECT_EQ(prefs->GetInt("darts"), 2);

  LogCapture log;
  {
    PrefsTransaction outer(*prefs);
    prefs->SetInt("coins", 10);
    { PrefsTransaction abandoned(*prefs); }
    // The inner transaction just above ended without Commit(), which dooms the outer one: the 10
    // is dropped and coins go back to 1.
    EXPECT_FALSE(outer.Commit());
  }
  EXPECT_EQ(prefs->GetInt("coins"), 1) << "an abandoned inner one fails the whole group";
}

TEST_F(PlayerPrefsTest, CommitRulesAreEnforced) {
  LogCapture log;
  PrefsTransaction outer(*prefs);
  prefs->SetInt("coins", 3);
  {
    PrefsTransaction inner(*prefs);
    // The early commit is refused but does not spoil the group, so the outer commit succeeds once
    // the inner one has ended.
    EXPECT_FALSE(outer.Commit()) << "the outer one cannot commit under an open inner one";
    EXPECT_TRUE(inner.Commit());
  }
  EXPECT_TRUE(outer.Commit());
  EXPECT_FALSE(outer.Commit()) << "a second commit";
  EXPECT_EQ(prefs->GetInt("coins"), 3);
  // One line for the commit under an open inner transaction and one for the second commit.
  EXPECT_EQ(log.lines().size(), 2u);
}

TEST_F(PlayerPrefsTest, RefusedWritesAreLoggedWithTheKeyAndUndoTheirPurchase) {
  prefs.reset();
  // The helper opens the database itself and puts a trigger on the prefs table, so the store must
  // be closed by now and the fixture must have created the table before.
  testing::RefuseWritesOf(file, "no space left");
  prefs = PlayerPrefs::Open(file);
  ASSERT_NE(prefs, nullptr);
  // Had the file been moved aside, the test would go on with a fresh one that lacks the trigger.
  ASSERT_FALSE(prefs->movedAside().has_value());
  LogCapture log;

  prefs->SetInt("Locked", 1);
  prefs->SetInt("coins", 5);
  EXPECT_TRUE(prefs->Flush()) << "what SQLite refuses is not left to be saved";
  EXPECT_FALSE(prefs->HasKey("Locked")) << "the mirror drops it once the writer refused it";
  EXPECT_NE(log.Find({"'Locked'", file.string(), "no space left"}), "");
  EXPECT_EQ(prefs->GetInt("coins"), 5) << "a plain write of the same frame is kept";

  {
    PrefsTransaction purchase(*prefs);
    prefs->SetInt("coins", 0);
    prefs->SetString("Locked", "sword");
    prefs->SetInt("darts", 9);
    // SQLite has not judged the rows yet, so Commit() succeeds and coins read 0 until the Flush()
    // below brings the refusal.
    EXPECT_TRUE(purchase.Commit()) << "taken whole, to be saved whole";
  }
  prefs->SetInt("level", 3);
  EXPECT_EQ(prefs->GetInt("coins"), 0);
  EXPECT_TRUE(prefs->Flush());
  EXPECT_EQ(prefs->GetInt("coins"), 5) << "one refused row undoes its whole purchase";
  EXPECT_FALSE(prefs->HasKey("darts"));
  EXPECT_EQ(prefs->GetInt("level"), 3) << "a write after the purchase stands";
  // The two others are coins and darts, undone along with the refused row.
  EXPECT_NE(log.Find({"'Locked'", "purchase", "undone", "2 other"}), "");
  EXPECT_EQ(prefs->refusedChanges(), 4u) << "the plain write, then the purchase's three";
  prefs = Reopen();
  EXPECT_EQ(prefs->GetInt("coins"), 5);
  EXPECT_FALSE(prefs->HasKey("darts"));
  EXPECT_EQ(prefs->GetInt("level"), 3);
}

// A rule of the file's own that drops a write while SQLite reports success is a refusal too:
// the mirror shows what the file kept, the console hears of the first one, and it is counted.
TEST_F(PlayerPrefsTest, AWriteTheStoreIgnoresIsARefusal) {
  // The row must be in the file before the trigger is made, since the trigger fires on updates and
  // would let a first insert through.
  prefs->SetInt("coins", 5);
  prefs = Reopen();
  prefs.reset();
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  // RAISE(IGNORE) skips the row without an error, so the result code alone cannot show that the
  // value was not kept.
  EXPECT_EQ(sqlite3_exec(db,
                         "CREATE TRIGGER keep BEFORE UPDATE ON prefs BEGIN SELECT RAISE(IGNORE); "
                         "END",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(db);
  prefs = PlayerPrefs::Open(file);
  ASSERT_NE(prefs, nullptr);
  LogCapture log;

  ::testing::internal::CaptureStderr();
  // Flushing after each write gives three separate refusals, for 6, 7 and 8.
  for (int coins = 6; coins <= 8; ++coins) {
    prefs->SetInt("coins", coins);
    EXPECT_TRUE(prefs->Flush());
  }
  const std::string console = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(prefs->GetInt("coins"), 5);
  EXPECT_EQ(prefs->refusedChanges(), 3u);
  EXPECT_NE(console.find("dartdojo: warning: cannot save the key 'coins' in " + file.string() +
                         ": the store took the write but did not keep it"),
            std::string::npos)
      << console;
  size_t warnings = 0;
  // Each search starts one character past the last hit, so every warning on the console is counted
  // once.
  for (size_t at = console.find("warning:"); at != std::string::npos;
       at = console.find("warning:", at + 1)) {
    ++warnings;
  }
  EXPECT_EQ(warnings, 1u) << console;
  EXPECT_EQ(log.lines().size(), 3u) << "each one is logged";
}

TEST(PlayerPrefsInMemoryTest, WorksWithoutAFile) {
  auto prefs = PlayerPrefs::OpenInMemory();
  ASSERT_NE(prefs, nullptr);
  EXPECT_TRUE(prefs->file().empty());
  prefs->SetInt("coins", 3);
  {
    // Left without Commit(), so coins return from 1 to 3: rolling back needs no file.
    PrefsTransaction purchase(*prefs);
    prefs->SetInt("coins", 1);
  }
  EXPECT_EQ(prefs->GetInt("coins"), 3);
  // The second store is opened while the first still holds 3 coins, so a shared database would
  // show here.
  EXPECT_EQ(PlayerPrefs::OpenInMemory()->GetInt("coins", -1), -1) << "stores do not share keys";
}

}  // namespace
}  // namespace engine
