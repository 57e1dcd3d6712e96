#pragma once

#include <chrono>
#include <functional>

#include "engine/core/build_traits.h"

namespace engine {

// How a progress store saves.
struct PrefsOptions {
  // Each commit waits for the disk (SQLite's full sync), so what is saved survives a power cut.
  // Off for stores thrown away at exit (--fresh): a commit then only reaches the system's cache,
  // which still survives the game being killed.
  bool durable = true;
  // While saves fail, how long the writer waits before it tries again on its own.
  std::chrono::milliseconds retryAfter{1000};
  // Commits on a thread of its own; without one, each frame's end commits on the caller's thread
  // (the same grouping, only the frame waits for it).
  bool writerThread = kWorkerThreads;
  // SQLite's write-ahead log; without it a rollback journal, which is gone once a commit ends,
  // so the file alone holds everything saved (a file system that is copied out after commits).
  bool writeAheadLog = kSharedMemoryFiles;
  // Called after each commit that saved something, on the thread that committed: where the file
  // system must be told to keep what changed (the browser's).
  std::function<void()> afterCommit = nullptr;
};

}  // namespace engine
