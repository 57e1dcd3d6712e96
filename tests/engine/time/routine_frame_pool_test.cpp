#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <set>
#include <vector>

#include "engine/time/pool_allocator.h"
#include "engine/time/routine_frame_pool.h"

namespace engine {
namespace {

TEST(RoutineFramePoolTest, AFreedBlockIsTakenAgainBySizeClassOnly) {
  RoutineFramePool::Owner pool = RoutineFramePool::Create();
  void* first = RoutineFramePool::Allocate(pool.get(), 200);
  RoutineFramePool::Free(first);
  // Another class leaves it be; the same class, whatever the exact size, takes it back.
  void* other = RoutineFramePool::Allocate(pool.get(), 40);
  void* again = RoutineFramePool::Allocate(pool.get(), 193);
  EXPECT_NE(other, first);
  EXPECT_EQ(again, first);
  EXPECT_EQ(pool->outstanding(), 2u);
  RoutineFramePool::Free(other);
  RoutineFramePool::Free(again);
  EXPECT_EQ(pool->outstanding(), 0u);
}

TEST(RoutineFramePoolTest, AClassGrowsInFewSlabsAndReusesThemOnceSettled) {
  RoutineFramePool::Owner pool = RoutineFramePool::Create();
  std::vector<void*> blocks;
  const auto takeAll = [&] {
    for (int i = 0; i < 1000; ++i) {
      blocks.push_back(RoutineFramePool::Allocate(pool.get(), 100));
      // Every byte of it is the caller's (the sanitizers see a block that overlaps the next).
      std::memset(blocks.back(), 0xab, 100);
    }
  };
  takeAll();
  EXPECT_EQ(pool->outstanding(), 1000u);
  EXPECT_GE(pool->BlocksFor(100), 1000u);
  EXPECT_LE(pool->slabCount(), 8u) << "a thousand blocks in a handful of slabs";
  EXPECT_EQ(std::set<void*>(blocks.begin(), blocks.end()).size(), blocks.size());
  const size_t slabs = pool->slabCount();
  for (void* block : blocks) RoutineFramePool::Free(block);
  blocks.clear();
  takeAll();
  EXPECT_EQ(pool->slabCount(), slabs) << "as busy as before: nothing new is made";
  for (void* block : blocks) RoutineFramePool::Free(block);
  // Even an empty request gets a block of its own that can go on the free list.
  void* none = RoutineFramePool::Allocate(pool.get(), 0);
  void* other = RoutineFramePool::Allocate(pool.get(), 0);
  EXPECT_NE(none, other);
  RoutineFramePool::Free(none);
  RoutineFramePool::Free(other);
  EXPECT_EQ(pool->outstanding(), 0u);
}

TEST(RoutineFramePoolTest, BlocksOutsideThePoolComeFromTheHeapAndGoBackThere) {
  RoutineFramePool::Owner pool = RoutineFramePool::Create();
  const size_t largest = RoutineFramePool::kClassBytes * (RoutineFramePool::kClassCount - 1);
  for (void* block : {RoutineFramePool::Allocate(nullptr, 64),
                      RoutineFramePool::Allocate(pool.get(), largest + 1)}) {
    EXPECT_EQ(pool->outstanding(), 0u);
    RoutineFramePool::Free(block);
  }
  // Aligned as operator new's memory is, for any coroutine frame.
  void* block = RoutineFramePool::Allocate(pool.get(), 24);
  EXPECT_EQ(reinterpret_cast<uintptr_t>(block) % __STDCPP_DEFAULT_NEW_ALIGNMENT__, 0u);
  RoutineFramePool::Free(block);
}

TEST(RoutineFramePoolTest, BlocksOutlivingTheOwnerAreStillGivenBackSafely) {
  RoutineFramePool::Owner pool = RoutineFramePool::Create();
  // A weak count kept after its routine state, as a routine handle may be.
  std::shared_ptr<int> state = std::allocate_shared<int>(PoolAllocator<int>(pool.get()), 7);
  std::weak_ptr<int> handle = state;
  void* frame = RoutineFramePool::Allocate(pool.get(), 100);
  pool.reset();
  state.reset();
  EXPECT_TRUE(handle.expired());
  RoutineFramePool::Free(frame);
  handle.reset();  // the last block: the pool goes with it (the sanitizers see any slip)
}

}  // namespace
}  // namespace engine
