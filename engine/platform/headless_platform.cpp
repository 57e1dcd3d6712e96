#include "engine/platform/headless_platform.h"

namespace engine {

// Counted in frames rather than summed, so that no rounding builds up over a long run.
double HeadlessPlatform::Now() const {
  return static_cast<double>(framesPresented_) * kFrameSeconds;
}

}  // namespace engine
