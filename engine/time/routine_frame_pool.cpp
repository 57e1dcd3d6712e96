#include "engine/time/routine_frame_pool.h"

#include <new>

namespace engine {

// Keeps the block after it aligned as operator new's memory is.
struct alignas(__STDCPP_DEFAULT_NEW_ALIGNMENT__) RoutineFramePool::Header {
  RoutineFramePool* pool;  // null for a block from the heap
  std::size_t sizeClass;
};

RoutineFramePool::Header* RoutineFramePool::HeaderOf(void* block) {
  return static_cast<Header*>(block) - 1;
}

RoutineFramePool::~RoutineFramePool() {
  for (FreeBlock* head : free_) {
    while (head) {
      FreeBlock* next = head->next;
      ::operator delete(HeaderOf(head));
      head = next;
    }
  }
}

void RoutineFramePool::Release() {
  released_ = true;
  if (outstanding_ == 0) delete this;
}

void* RoutineFramePool::Allocate(RoutineFramePool* pool, std::size_t bytes) {
  const std::size_t sizeClass = (bytes + kClassBytes - 1) / kClassBytes;
  const bool pooled = pool && !pool->released_ && sizeClass < kClassCount &&
                      pool->thread_ == std::this_thread::get_id();
  if (pooled) return pool->Take(sizeClass);
  auto* header = static_cast<Header*>(::operator new(sizeof(Header) + bytes));
  header->pool = nullptr;
  header->sizeClass = 0;
  return header + 1;
}

void* RoutineFramePool::Take(std::size_t sizeClass) {
  ++outstanding_;
  if (FreeBlock* block = free_[sizeClass]) {
    free_[sizeClass] = block->next;
    return block;
  }
  auto* header = static_cast<Header*>(::operator new(sizeof(Header) + sizeClass * kClassBytes));
  header->pool = this;
  header->sizeClass = sizeClass;
  return header + 1;
}

void RoutineFramePool::Free(void* block) noexcept {
  if (!block) return;
  Header* header = HeaderOf(block);
  if (header->pool) {
    header->pool->GiveBack(header);
  } else {
    ::operator delete(header);
  }
}

void RoutineFramePool::GiveBack(Header* header) noexcept {
  --outstanding_;
  if (released_) {
    ::operator delete(header);
    if (outstanding_ == 0) delete this;
    return;
  }
  auto* block = reinterpret_cast<FreeBlock*>(header + 1);
  block->next = free_[header->sizeClass];
  free_[header->sizeClass] = block;
}

}  // namespace engine
