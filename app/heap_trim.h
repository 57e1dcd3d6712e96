#pragma once

#include <chrono>

namespace app {

// Hands the heap's free pages back to the system now and then. In the window, the GL driver's
// draws and shader compiles run on the main thread through bursts of small blocks freed at
// once; the few that stay pin the heap's top, so the freed pages below them would stay resident
// for the rest of the session and the window's memory would climb with every burst.
class HeapTrim {
 public:
  using Clock = std::chrono::steady_clock;

  // Called once a frame; trims when a minute has passed since the last trim.
  void AfterFrame(Clock::time_point now);

 private:
  static constexpr std::chrono::seconds kEvery{60};
  Clock::time_point last_ = Clock::now();
};

}  // namespace app
