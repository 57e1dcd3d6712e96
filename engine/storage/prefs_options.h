#pragma once

#include <chrono>

namespace engine {

// How a progress store saves.
struct PrefsOptions {
  // Each commit waits for the disk (SQLite's full sync), so what is saved survives a power cut.
  // Off for stores thrown away at exit (--fresh): a commit then only reaches the system's cache,
  // which still survives the game being killed.
  bool durable = true;
  // While saves fail, how long the writer waits before it tries again on its own.
  std::chrono::milliseconds retryAfter{1000};
};

}  // namespace engine
