/*
 * Replaces this binary's global operator new and delete to measure heap use. The new forms lead to
 * Allocate, which adds the block to liveBytes and calls Record; the delete forms lead to Release,
 * which subtracts it. Record does its work only on a thread between its Watch and Unwatch, while
 * liveBytes follows all threads at all times. A test calls Watch, may take Here before a stretch
 * and pass it to ForgetSince after, then calls Unwatch and reads Count and Describe.
 */
#include "tests/alloc/allocation_counter.h"

#include <execinfo.h>
#include <malloc.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdlib>
#include <new>
#include <string_view>

namespace alloc_test {
namespace {

// Deeper stacks are cut here, so two that differ only further out count as one site.
constexpr int kFrames = 28;

struct Site {
  std::array<void*, kFrames> frames;
  int depth = 0;
  std::size_t bytes = 0;
  uint64_t times = 0;
};

// Plain storage, so recording a stack never allocates.
std::array<Site, AllocationCounter::kKeptSites> sites;
// The entries of sites below this index are the valid ones. Like counted it is not atomic, so one
// thread at a time may watch.
int keptSites = 0;
uint64_t counted = 0;
std::atomic<int64_t> liveBytes{0};
thread_local bool watching = false;
// backtrace() may allocate on its first use; nothing inside the hook is counted.
thread_local bool inHook = false;

}  // namespace

void AllocationCounter::Record(std::size_t size) {
  if (!watching || inHook) return;
  inHook = true;
  ++counted;
  // Allocations from the same stack share one site, so the first few sites name the first
  // few different places.
  Site seen;
  // Only the first depth entries of frames are filled; the comparison below checks depth first and
  // then reads no further.
  seen.depth = backtrace(seen.frames.data(), kFrames);
  seen.bytes = size;
  Site* const end = sites.data() + keptSites;
  Site* same = std::find_if(sites.data(), end, [&](const Site& site) {
    return site.depth == seen.depth &&
           std::equal(site.frames.begin(), site.frames.begin() + site.depth, seen.frames.begin());
  });
  // Once the table is full, a new place still raises counted but leaves no stack.
  if (same != end) {
    ++same->times;
  } else if (keptSites < kKeptSites) {
    seen.times = 1;
    sites[keptSites++] = seen;
  }
  inHook = false;
}

namespace {

// The hook's own frames and operator new's, which every stack starts with.
bool InsideCounter(std::string_view frame) {
  // _Znw and _Zna are how the mangled names of operator new and operator new[] begin.
  for (std::string_view mark : {"AllocationCounter", "AllocateOrThrow", "_Znw", "_Zna"}) {
    if (frame.find(mark) != std::string_view::npos) return true;
  }
  return false;
}

bool InTestFramework(std::string_view frame) {
  return frame.find("_ZN7testing") != std::string_view::npos;
}

}  // namespace

void AllocationCounter::Watch() {
  // Makes backtrace's first call before watching is set, so its one-time set-up is done before
  // anything is recorded.
  void* warm[2];
  backtrace(warm, 2);
  keptSites = 0;
  counted = 0;
  watching = true;
}

void AllocationCounter::Unwatch() {
  watching = false;
}

uint64_t AllocationCounter::Count() {
  return counted;
}

AllocationCounter::Mark AllocationCounter::Here() {
  return {counted, keptSites};
}

// Dropping the site count is enough, as later sites overwrite the slots. With a mark of 5
// allocations and 2 sites, three more from one new place give 8 and 3, and this returns to 5 and
// 2.
void AllocationCounter::ForgetSince(const Mark& mark) {
  counted = mark.count;
  keptSites = mark.sites;
}

int64_t AllocationCounter::LiveBytes() {
  return liveBytes.load(std::memory_order_relaxed);
}

std::string AllocationCounter::Describe(int wanted) {
  // The text built here allocates through the counted operator new, so watching is off meanwhile
  // and then put back as it was.
  const bool wasWatching = watching;
  watching = false;
  std::string text;
  const int shown = std::min(wanted, keptSites);
  for (int i = 0; i < shown; ++i) {
    const Site& site = sites[i];
    text += "site " + std::to_string(i + 1) + ": " + std::to_string(site.times) +
            " times, the first of " + std::to_string(site.bytes) + " bytes, from\n";
    // One malloc'd block holds all the names, so a single free releases them. It is null when
    // memory runs out, and the frames then print as "?".
    char** names = backtrace_symbols(site.frames.data(), site.depth);
    // Past the hook's frames and operator new's (some of them unnamed), the first few.
    int frame = 0;
    // The last match among the first six frames decides, so an unnamed frame between matches is
    // skipped too: matches at 0 and 2 start the listing at 3.
    for (int i = 0; names && i < std::min(site.depth, 6); ++i) {
      if (InsideCounter(names[i])) frame = i + 1;
    }
    // The test framework's own frames below the test body say nothing.
    for (; frame < site.depth && !(names && InTestFramework(names[frame])); ++frame) {
      text += "  ";
      text += names ? names[frame] : "?";
      text += '\n';
    }
    std::free(names);
  }
  watching = wasWatching;
  return text;
}

void* AllocationCounter::Allocate(std::size_t size, std::size_t alignment) {
  // operator new must return a non-null pointer even for zero bytes, which malloc(0) does not
  // promise.
  size = std::max<std::size_t>(size, 1);
  void* memory = nullptr;
  if (alignment <= alignof(std::max_align_t)) {
    memory = std::malloc(size);
  } else if (posix_memalign(&memory, alignment, size) != 0) {
    memory = nullptr;
  }
  if (memory == nullptr) return nullptr;
  // The usable size, not the requested one, because Release can read it back from the pointer
  // alone and so subtracts the same number. A failed allocation has returned by now and is neither
  // added nor recorded.
  liveBytes.fetch_add(static_cast<int64_t>(malloc_usable_size(memory)), std::memory_order_relaxed);
  Record(size);
  return memory;
}

void* AllocationCounter::AllocateOrThrow(std::size_t size, std::size_t alignment) {
  void* memory = Allocate(size, alignment);
  if (memory == nullptr) throw std::bad_alloc();
  return memory;
}

void AllocationCounter::Release(void* memory) noexcept {
  if (memory == nullptr) return;
  // Must come before free, after which the block's size can no longer be asked. Memory from malloc
  // and posix_memalign both goes back through free, so one Release serves all the delete forms.
  liveBytes.fetch_sub(static_cast<int64_t>(malloc_usable_size(memory)), std::memory_order_relaxed);
  std::free(memory);
}

}  // namespace alloc_test

namespace {

using alloc_test::AllocationCounter;
constexpr std::size_t kPlain = alignof(std::max_align_t);

}  // namespace

void* operator new(std::size_t size) {
  return AllocationCounter::AllocateOrThrow(size, kPlain);
}
void* operator new[](std::size_t size) {
  return AllocationCounter::AllocateOrThrow(size, kPlain);
}
// The nothrow forms pass on the null that Allocate returns when memory runs out.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  return AllocationCounter::Allocate(size, kPlain);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  return AllocationCounter::Allocate(size, kPlain);
}
void* operator new(std::size_t size, std::align_val_t alignment) {
  return AllocationCounter::AllocateOrThrow(size, static_cast<std::size_t>(alignment));
}
void* operator new[](std::size_t size, std::align_val_t alignment) {
  return AllocationCounter::AllocateOrThrow(size, static_cast<std::size_t>(alignment));
}
void* operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
  return AllocationCounter::Allocate(size, static_cast<std::size_t>(alignment));
}
void* operator new[](std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
  return AllocationCounter::Allocate(size, static_cast<std::size_t>(alignment));
}

void operator delete(void* memory) noexcept {
  AllocationCounter::Release(memory);
}
void operator delete[](void* memory) noexcept {
  AllocationCounter::Release(memory);
}
// The size is ignored, as Release takes it from the heap itself.
void operator delete(void* memory, std::size_t) noexcept {
  AllocationCounter::Release(memory);
}
void operator delete[](void* memory, std::size_t) noexcept {
  AllocationCounter::Release(memory);
}
void operator delete(void* memory, const std::nothrow_t&) noexcept {
  AllocationCounter::Release(memory);
}
void operator delete[](void* memory, const std::nothrow_t&) noexcept {
  AllocationCounter::Release(memory);
}
void operator delete(void* memory, std::align_val_t) noexcept {
  AllocationCounter::Release(memory);
}
void operator delete[](void* memory, std::align_val_t) noexcept {
  AllocationCounter::Release(memory);
}
void operator delete(void* memory, std::size_t, std::align_val_t) noexcept {
  AllocationCounter::Release(memory);
}
void operator delete[](void* memory, std::size_t, std::align_val_t) noexcept {
  AllocationCounter::Release(memory);
}
void operator delete(void* memory, std::align_val_t, const std::nothrow_t&) noexcept {
  AllocationCounter::Release(memory);
}
void operator delete[](void* memory, std::align_val_t, const std::nothrow_t&) noexcept {
  AllocationCounter::Release(memory);
}
