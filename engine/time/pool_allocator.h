#pragma once

#include <cstddef>
#include <type_traits>

#include "engine/time/routine_frame_pool.h"

namespace engine {

// A standard allocator drawing from a RoutineFramePool, for std::allocate_shared and for lists:
// the routine states and their shared counts come from the same free lists as the frames, and
// the lists of objects from their world's. A list handed a new pool by assignment keeps it.
template <class T>
class PoolAllocator {
 public:
  using value_type = T;
  using propagate_on_container_copy_assignment = std::true_type;
  using propagate_on_container_move_assignment = std::true_type;
  using propagate_on_container_swap = std::true_type;

  explicit PoolAllocator(RoutineFramePool* pool) : pool_(pool) {}
  template <class U>
  PoolAllocator(const PoolAllocator<U>& other) : pool_(other.pool()) {}

  T* allocate(std::size_t count) {
    return static_cast<T*>(RoutineFramePool::Allocate(pool_, count * sizeof(T)));
  }
  void deallocate(T* block, std::size_t) noexcept { RoutineFramePool::Free(block); }

  RoutineFramePool* pool() const { return pool_; }
  template <class U>
  bool operator==(const PoolAllocator<U>& other) const {
    return pool_ == other.pool();
  }

 private:
  RoutineFramePool* pool_;
};

}  // namespace engine
