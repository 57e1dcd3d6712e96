#include "engine/storage/sqlite_memory.h"

#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <new>

namespace engine {
namespace {

// Each block starts with its size, so SQLite may ask how large a block is and a freed one finds
// its list. Sixteen bytes keep what follows as aligned as the allocator below made it (SQLite's
// own gives eight, which is all SQLite needs).
struct Header {
  uint64_t bytes = 0;
  uint32_t sizeClass = 0;
  uint32_t unused = 0;
};
static_assert(sizeof(Header) == 16);
constexpr size_t kHeader = sizeof(Header);

// Blocks of 32 bytes to 1 MiB; larger ones (rare: a big page cache's bulk) come and go whole.
constexpr uint32_t kSmallestClass = 5;
constexpr uint32_t kLargestClass = 20;
constexpr uint32_t kUncached = 0;
// What the kept blocks may hold at most: far above what the progress store's few pages and
// statements need, and a bound if some burst of SQLite's work frees much at once.
constexpr uint64_t kMostKeptBytes = 4u << 20;

struct FreeBlock {
  FreeBlock* next;
};

struct Cache {
  std::mutex mutex;
  sqlite3_mem_methods below{};
  std::array<FreeBlock*, kLargestClass + 1> kept{};
  uint64_t keptBytes = 0;
};

constinit Cache cache;

uint32_t ClassOf(uint64_t bytes) {
  const uint32_t sizeClass = static_cast<uint32_t>(std::bit_width(bytes - 1));
  return sizeClass > kLargestClass ? kUncached : std::max(sizeClass, kSmallestClass);
}

uint64_t BlockBytes(uint64_t wanted) {
  const uint32_t sizeClass = ClassOf(wanted + kHeader);
  return sizeClass == kUncached ? wanted + kHeader : uint64_t{1} << sizeClass;
}

void* Take(int wanted) {
  if (wanted <= 0) return nullptr;
  const uint64_t bytes = BlockBytes(static_cast<uint64_t>(wanted));
  const uint32_t sizeClass = ClassOf(bytes);
  void* block = nullptr;
  {
    std::lock_guard lock(cache.mutex);
    if (FreeBlock* reused = sizeClass == kUncached ? nullptr : cache.kept[sizeClass]) {
      cache.kept[sizeClass] = reused->next;
      cache.keptBytes -= bytes;
      block = reused;
    }
  }
  if (!block) block = cache.below.xMalloc(static_cast<int>(bytes));
  if (!block) return nullptr;
  auto* header = new (block) Header{bytes, sizeClass, 0};
  return header + 1;
}

Header* HeaderOf(void* memory) {
  return static_cast<Header*>(memory) - 1;
}

void Give(void* memory) {
  if (!memory) return;
  Header* header = HeaderOf(memory);
  const uint64_t bytes = header->bytes;
  const uint32_t sizeClass = header->sizeClass;
  if (sizeClass != kUncached) {
    std::lock_guard lock(cache.mutex);
    if (cache.keptBytes + bytes <= kMostKeptBytes) {
      cache.kept[sizeClass] = new (header) FreeBlock{cache.kept[sizeClass]};
      cache.keptBytes += bytes;
      return;
    }
  }
  cache.below.xFree(header);
}

int SizeOf(void* memory) {
  return memory ? static_cast<int>(HeaderOf(memory)->bytes - kHeader) : 0;
}

void* Resize(void* memory, int wanted) {
  if (!memory) return Take(wanted);
  const int held = SizeOf(memory);
  // A block of the new size's class is kept as it is.
  if (BlockBytes(static_cast<uint64_t>(wanted)) == HeaderOf(memory)->bytes) return memory;
  void* moved = Take(wanted);
  if (!moved) return nullptr;
  std::memcpy(moved, memory, static_cast<size_t>(std::min(held, wanted)));
  Give(memory);
  return moved;
}

int Roundup(int wanted) {
  return static_cast<int>(BlockBytes(static_cast<uint64_t>(std::max(wanted, 1))) - kHeader);
}

int Init(void*) {
  return cache.below.xInit ? cache.below.xInit(cache.below.pAppData) : SQLITE_OK;
}

void Shutdown(void*) {
  if (cache.below.xShutdown) cache.below.xShutdown(cache.below.pAppData);
}

bool InstallOnce() {
  // Names SQLite's default when none was given.
  if (sqlite3_config(SQLITE_CONFIG_GETMALLOC, &cache.below) != SQLITE_OK) return false;
  if (!cache.below.xMalloc || !cache.below.xFree) return false;
  static const sqlite3_mem_methods kCached{Take,    Give, Resize,   SizeOf,
                                           Roundup, Init, Shutdown, nullptr};
  return sqlite3_config(SQLITE_CONFIG_MALLOC, &kCached) == SQLITE_OK;
}

}  // namespace

bool SqliteMemory::Install() {
  static const bool installed = InstallOnce();
  return installed;
}

}  // namespace engine
