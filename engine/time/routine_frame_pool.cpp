#include "engine/time/routine_frame_pool.h"

#include <algorithm>
#include <new>

namespace engine {

// Keeps the block after it aligned as operator new's memory is.
struct alignas(__STDCPP_DEFAULT_NEW_ALIGNMENT__) RoutineFramePool::Header {
  RoutineFramePool* pool;  // null for a block from the heap
  std::size_t sizeClass;
};

// The front of a slab; its blocks follow, each a header and its class's bytes.
struct alignas(__STDCPP_DEFAULT_NEW_ALIGNMENT__) RoutineFramePool::Slab {
  Slab* next;
};

RoutineFramePool::Header* RoutineFramePool::HeaderOf(void* block) {
  return static_cast<Header*>(block) - 1;
}

// Class 0 would leave no room for the free list's link.
std::size_t RoutineFramePool::ClassOf(std::size_t bytes) {
  return std::max<std::size_t>(1, (bytes + kClassBytes - 1) / kClassBytes);
}

RoutineFramePool::~RoutineFramePool() {
  while (slabs_) {
    Slab* next = slabs_->next;
    ::operator delete(slabs_);
    slabs_ = next;
  }
}

void RoutineFramePool::Release() {
  released_ = true;
  if (outstanding_ == 0) delete this;
}

void* RoutineFramePool::Allocate(RoutineFramePool* pool, std::size_t bytes) {
  const std::size_t sizeClass = ClassOf(bytes);
  const bool pooled = pool && !pool->released_ && sizeClass < kClassCount &&
                      pool->thread_ == std::this_thread::get_id();
  if (pooled) return pool->Take(sizeClass);
  auto* header = static_cast<Header*>(::operator new(sizeof(Header) + bytes));
  header->pool = nullptr;
  header->sizeClass = 0;
  return header + 1;
}

void* RoutineFramePool::Take(std::size_t sizeClass) {
  if (!free_[sizeClass]) Grow(sizeClass);
  ++outstanding_;
  FreeBlock* block = free_[sizeClass];
  free_[sizeClass] = block->next;
  return block;
}

void RoutineFramePool::Grow(std::size_t sizeClass) {
  const std::size_t blockBytes = sizeof(Header) + sizeClass * kClassBytes;
  const std::size_t fewest = std::max<std::size_t>(1, kFirstSlabBytes / blockBytes);
  const std::size_t most = std::max<std::size_t>(1, kLargestSlabBytes / blockBytes);
  const std::size_t blocks = std::clamp(made_[sizeClass], fewest, std::max(fewest, most));
  auto* slab = static_cast<Slab*>(::operator new(sizeof(Slab) + blocks * blockBytes));
  slab->next = slabs_;
  slabs_ = slab;
  ++slabCount_;
  made_[sizeClass] += blocks;
  // Threaded from the back, so the list hands the slab out front to back.
  auto* bytes = reinterpret_cast<unsigned char*>(slab + 1);
  for (std::size_t i = blocks; i-- > 0;) {
    auto* header = ::new (bytes + i * blockBytes) Header{this, sizeClass};
    auto* block = ::new (header + 1) FreeBlock{free_[sizeClass]};
    free_[sizeClass] = block;
  }
}

void RoutineFramePool::Free(void* block) noexcept {
  if (!block) return;
  Header* header = HeaderOf(block);
  if (!header->pool) {
    ::operator delete(header);
    return;
  }
  RoutineFramePool& pool = *header->pool;
  if (pool.released_) {
    pool.GiveBack();
    return;
  }
  auto* free = ::new (block) FreeBlock{pool.free_[header->sizeClass]};
  pool.free_[header->sizeClass] = free;
  --pool.outstanding_;
}

// A block handed back after the owner let go: the pool goes with the last one.
void RoutineFramePool::GiveBack() noexcept {
  if (--outstanding_ == 0) delete this;
}

}  // namespace engine
