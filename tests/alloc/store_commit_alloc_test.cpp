#include <gtest/gtest.h>
#include <sqlite3.h>

#include <atomic>
#include <string>

#include "engine/storage/player_prefs.h"
#include "engine/storage/temp_folder.h"
#include "tests/alloc/allocation_counter.h"

// A steady game's saves take nothing from the heap: neither the store's own code (counted by
// this binary's operator new) nor SQLite under it, whose memory reaches the system's heap through
// the allocator it has when it starts. That one is counted here: set before any test runs, it
// sits below whatever the store installs over it.
namespace engine {
namespace {

using alloc_test::AllocationCounter;

std::atomic<bool> countingSqlite{false};
std::atomic<uint64_t> sqliteHeapCalls{0};
sqlite3_mem_methods systemHeap{};

void* CountedTake(int bytes) {
  if (countingSqlite.load(std::memory_order_relaxed)) ++sqliteHeapCalls;
  return systemHeap.xMalloc(bytes);
}

void* CountedResize(void* memory, int bytes) {
  if (countingSqlite.load(std::memory_order_relaxed)) ++sqliteHeapCalls;
  return systemHeap.xRealloc(memory, bytes);
}

class SqliteHeapCount : public ::testing::Environment {
 public:
  void SetUp() override {
    // SQLite has not started yet: nothing before the tests opens a store. Asked now, it names
    // its default allocator.
    ASSERT_EQ(sqlite3_config(SQLITE_CONFIG_GETMALLOC, &systemHeap), SQLITE_OK);
    ASSERT_NE(systemHeap.xMalloc, nullptr);
    sqlite3_mem_methods counted = systemHeap;
    counted.xMalloc = CountedTake;
    counted.xRealloc = CountedResize;
    ASSERT_EQ(sqlite3_config(SQLITE_CONFIG_MALLOC, &counted), SQLITE_OK);
  }
};

const auto* const kSqliteHeapCount =
    ::testing::AddGlobalTestEnvironment(new SqliteHeapCount);  // gtest owns it

// A frame of play as the store sees it: a coin or two, now and then a purchase of several keys.
void PlayFrame(PlayerPrefs& prefs, int frame) {
  prefs.SetInt("money", 1000 + frame);
  if (frame % 3 == 0) prefs.SetInt("killed", frame / 3);
  if (frame % 16 == 0) {
    PrefsTransaction purchase(prefs);
    prefs.SetInt("money", frame);
    prefs.SetInt("ninja1", frame / 16);
    prefs.SetString("skills1", "0,3,7");
    purchase.Commit();
  }
  prefs.EndFrame();
}

TEST(StoreCommitAllocTest, SteadyCommitsTakeNothingFromTheHeap) {
  TempFolder folder("dartdojo-commit-alloc");
  PrefsOptions options;
  // Each frame's end commits on this thread, where the counting watches.
  options.writerThread = false;
  options.durable = false;
  std::unique_ptr<PlayerPrefs> prefs = PlayerPrefs::Open(folder.path() / "prefs.sqlite", options);
  ASSERT_NE(prefs, nullptr);
  // Every key written once and the log checkpointed a few times: SQLite's page cache and the
  // log's index have their room.
  constexpr int kWarmUp = 400;
  for (int frame = 0; frame < kWarmUp; ++frame) PlayFrame(*prefs, frame);

  constexpr int kCounted = 800;
  sqliteHeapCalls = 0;
  countingSqlite = true;
  AllocationCounter::Watch();
  for (int frame = kWarmUp; frame < kWarmUp + kCounted; ++frame) PlayFrame(*prefs, frame);
  AllocationCounter::Unwatch();
  countingSqlite = false;

  EXPECT_EQ(prefs->durableUpTo(), prefs->EndFrame()) << "the frames were not all committed";
  EXPECT_FALSE(prefs->HasUnsavedChanges());
  EXPECT_EQ(sqliteHeapCalls.load(), 0u)
      << "SQLite took memory from the heap " << sqliteHeapCalls.load() << " times in " << kCounted
      << " commits";
  EXPECT_EQ(AllocationCounter::Count(), 0u)
      << AllocationCounter::Count() << " allocations in " << kCounted << " commits; the first:\n"
      << AllocationCounter::Describe(6);
}

}  // namespace
}  // namespace engine
