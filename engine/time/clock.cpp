#include "engine/time/clock.h"

#include <algorithm>

namespace engine {

namespace {
// Frames of 1/60 s sum to whole steps only approximately; the slack keeps a step from slipping
// to the next frame because of rounding.
constexpr double kStepSlack = 1e-9;
}  // namespace

void Clock::BeginFrame(double realSeconds) {
  unscaledDeltaTime_ = std::clamp(realSeconds, 0.0, kMaxFrameTime);
  deltaTime_ = unscaledDeltaTime_ * timeScale_;
  unscaledTime_ += unscaledDeltaTime_;
  time_ += deltaTime_;
  accumulator_ += deltaTime_;
  ++frameCount_;
}

bool Clock::TakeFixedStep() {
  if (accumulator_ + kStepSlack < kFixedStep) return false;
  accumulator_ -= kFixedStep;
  fixedTime_ += kFixedStep;
  ++fixedStepCount_;
  return true;
}

}  // namespace engine
