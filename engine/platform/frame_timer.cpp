/*
 * Turns successive clock readings into frame lengths, storing each reading even when its
 * difference is replaced, so one stall affects one frame.
 */
#include "engine/platform/frame_timer.h"

namespace engine {

double FrameTimer::Tick(double now) {
  const std::optional<double> last = last_;
  last_ = now;
  if (!last) return kOrdinaryFrame;
  const double elapsed = now - *last;
  if (elapsed < 0) return 0;
  return elapsed > kStall ? kOrdinaryFrame : elapsed;
}

}  // namespace engine
