#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <thread>

namespace engine {

// Reuses the memory of routine frames and routine states: a routine that ends hands its block
// back to a free list of its size class, and the next routine of that size takes it, so a
// steady game starts and ends routines without touching the heap.
//
// Every block carries a small header naming its pool, so it goes back where it came from
// whatever frees it. The pool lives as long as its blocks: its owner gives it up with
// Release(), and the last block handed back then frees it. Blocks asked for on another
// thread, or larger than the biggest class, come from the heap as usual.
class RoutineFramePool {
 public:
  // Size classes of 64 bytes up to 4 KiB.
  static constexpr std::size_t kClassBytes = 64;
  static constexpr std::size_t kClassCount = 64;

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

 private:
  struct Header;
  struct FreeBlock {
    FreeBlock* next;
  };

  RoutineFramePool() = default;
  ~RoutineFramePool();
  void Release();
  static Header* HeaderOf(void* block);
  void* Take(std::size_t sizeClass);
  void GiveBack(Header* header) noexcept;

  std::array<FreeBlock*, kClassCount> free_{};
  std::size_t outstanding_ = 0;
  bool released_ = false;
  std::thread::id thread_ = std::this_thread::get_id();
};

}  // namespace engine
