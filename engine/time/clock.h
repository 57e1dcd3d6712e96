#pragma once

#include <cstdint>

namespace engine {

// The frame and fixed-step clock: a plain value fed with real frame times.
class Clock {
 public:
  static constexpr double kFixedStep = 0.02;
  static constexpr double kMaxFrameTime = 1.0 / 3.0;

  // Starts a frame of `realSeconds` (capped); scaled time advances by it times the scale.
  void BeginFrame(double realSeconds);
  // True while the frame's scaled time still holds a whole fixed step; consumes it.
  bool TakeFixedStep();

  double timeScale() const { return timeScale_; }
  void SetTimeScale(double scale) { timeScale_ = scale < 0 ? 0 : scale; }

  double time() const { return time_; }
  double unscaledTime() const { return unscaledTime_; }
  double deltaTime() const { return deltaTime_; }
  double unscaledDeltaTime() const { return unscaledDeltaTime_; }
  double fixedTime() const { return fixedTime_; }
  uint64_t frameCount() const { return frameCount_; }
  uint64_t fixedStepCount() const { return fixedStepCount_; }

 private:
  double timeScale_ = 1;
  double time_ = 0;
  double unscaledTime_ = 0;
  double deltaTime_ = 0;
  double unscaledDeltaTime_ = 0;
  double fixedTime_ = 0;
  double accumulator_ = 0;
  uint64_t frameCount_ = 0;
  uint64_t fixedStepCount_ = 0;
};

}  // namespace engine
