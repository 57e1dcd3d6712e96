#pragma once

#include <optional>

namespace engine {

// The real time of each window frame, read from a monotonic clock. A stall far beyond what a
// frame can be (a dragged window, a debugger) counts as one ordinary frame rather than a
// burst of catch-up steps, and time spent paused is not counted at all.
class FrameTimer {
 public:
  static constexpr double kOrdinaryFrame = 1.0 / 60.0;
  static constexpr double kStall = 1.0;

  // The seconds since the previous tick (an ordinary frame on the first one).
  double Tick(double now);
  // Forgets the previous tick: the next one counts as an ordinary frame (the loop comes back
  // from a pause).
  void Reset() { last_.reset(); }

 private:
  std::optional<double> last_;
};

}  // namespace engine
