#pragma once

namespace engine {

// SQLite's memory, from blocks kept for reuse. SQLite as Debian builds it has no per-connection
// cache of small blocks (its lookaside is compiled out), so every statement it steps takes fresh
// memory: a cursor, a record, a savepoint's bookkeeping, a checkpoint's index. Over the allocator
// SQLite had, this keeps each freed block, by power-of-two size, for the next one of that size,
// so the commits of a steady game take nothing new from the heap. SQLite's hook is process-wide
// and gives its functions no context, so there is one cache for the process.
class SqliteMemory {
 public:
  // Installs the cache over SQLite's current allocator. It must come before SQLite starts (its
  // first connection of the process); once SQLite has started it keeps the allocator it has and
  // this returns false. Later calls only say whether the first one installed it.
  static bool Install();
};

}  // namespace engine
