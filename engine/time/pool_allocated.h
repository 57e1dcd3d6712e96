#pragma once

#include <cstddef>

#include "engine/time/routine_frame_pool.h"

namespace engine {

// A base whose classes are made with `new (pool) T` in a RoutineFramePool, or with a plain `new`
// on the heap; either way `delete` hands the block back where it came from.
class PoolAllocated {
 public:
  static void* operator new(std::size_t bytes) {
    return RoutineFramePool::Allocate(nullptr, bytes);
  }
  static void* operator new(std::size_t bytes, RoutineFramePool* pool) {
    return RoutineFramePool::Allocate(pool, bytes);
  }
  static void operator delete(void* block) noexcept { RoutineFramePool::Free(block); }
  static void operator delete(void* block, RoutineFramePool*) noexcept {
    RoutineFramePool::Free(block);
  }
};

}  // namespace engine
