#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <thread>

namespace engine {

// Reuses the memory of routine frames and routine states (and of animation data, and of the
// world's objects, components and their lists): a block that is freed goes back to a free list
// of its size class, and the next block of that size takes it, so a steady game starts and ends
// routines, and makes and destroys objects, without touching the heap.
//
// A class grows in slabs of many blocks, each slab as large as all the class's blocks so far
// (within bounds), so a field that grows busier finds its blocks made ahead of it and the heap
// is touched ever more rarely. Slabs are kept until the pool goes.
//
// Every block carries a small header naming its pool, so it goes back where it came from
// whatever frees it. The pool lives as long as its blocks: its owner gives it up with
// Release(), and the last block handed back then frees it. Blocks asked for on another
// thread, or larger than the biggest class, come from the heap as usual.
class RoutineFramePool {
 public:
  // Size classes of 16 bytes up to 4 KiB: the world's objects and components lie about as
  // close together as the heap would put them, which the passes over them feel.
  static constexpr std::size_t kClassBytes = 16;
  static constexpr std::size_t kClassCount = 256;
  // A class's first slab holds about this much; later ones double what the class holds, up
  // to the largest slab.
  static constexpr std::size_t kFirstSlabBytes = 4 * 1024;
  static constexpr std::size_t kLargestSlabBytes = 64 * 1024;

  // The owner's handle: dropping it gives the pool up, which then goes once no block is out.
  struct Releaser {
    void operator()(RoutineFramePool* pool) const { pool->Release(); }
  };
  using Owner = std::unique_ptr<RoutineFramePool, Releaser>;
  static Owner Create() { return Owner(new RoutineFramePool()); }

  // From the pool if there is one, otherwise from the heap; never null (throws as new does).
  static void* Allocate(RoutineFramePool* pool, std::size_t bytes);
  static void Free(void* block) noexcept;

  // Blocks handed out and not yet back.
  std::size_t outstanding() const { return outstanding_; }
  // Blocks made for the class that serves `bytes`, handed out or free.
  std::size_t BlocksFor(std::size_t bytes) const {
    return ClassOf(bytes) < kClassCount ? made_[ClassOf(bytes)] : 0;
  }
  // Slabs taken from the heap so far.
  std::size_t slabCount() const { return slabCount_; }

 private:
  struct Header;
  struct Slab;
  struct FreeBlock {
    FreeBlock* next;
  };

  RoutineFramePool() = default;
  ~RoutineFramePool();
  void Release();
  static Header* HeaderOf(void* block);
  static std::size_t ClassOf(std::size_t bytes);
  void* Take(std::size_t sizeClass);
  void Grow(std::size_t sizeClass);
  void GiveBack() noexcept;

  std::array<FreeBlock*, kClassCount> free_{};
  std::array<std::size_t, kClassCount> made_{};
  Slab* slabs_ = nullptr;
  std::size_t slabCount_ = 0;
  std::size_t outstanding_ = 0;
  bool released_ = false;
  std::thread::id thread_ = std::this_thread::get_id();
};

}  // namespace engine
