#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace alloc_test {

// The global operator new and delete of this test binary (every form: sized, aligned, nothrow,
// arrays) go through here. It counts the allocations made on the thread that watches, keeps
// the call stacks of the first few places that allocate (with how often each did), and tracks
// the bytes live on the heap through operator new on all threads.
class AllocationCounter {
 public:
  static constexpr int kKeptSites = 64;

  // Where the count stands: a stretch that turns out not to count is forgotten back to it
  // (sites kept before the mark keep the times they were seen since; only the count is exact).
  struct Mark {
    uint64_t count = 0;
    int sites = 0;
  };

  // Starts counting on the calling thread from zero, forgetting the stacks kept so far.
  static void Watch();
  static void Unwatch();
  static uint64_t Count();
  static Mark Here();
  static void ForgetSince(const Mark& mark);
  // Bytes handed out by operator new and not yet given back, all threads together.
  static int64_t LiveBytes();
  // The call stacks of the first `sites` places that allocated, symbolised, one block each.
  static std::string Describe(int sites);

  // Null when the heap is out of memory.
  static void* Allocate(std::size_t size, std::size_t alignment);
  static void* AllocateOrThrow(std::size_t size, std::size_t alignment);
  static void Release(void* memory) noexcept;

 private:
  static void Record(std::size_t size);
};

}  // namespace alloc_test
