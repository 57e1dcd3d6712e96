#include <gtest/gtest.h>

#include <memory>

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
