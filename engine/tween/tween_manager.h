#pragma once

namespace engine {

// Advances every running value animation and sequence.
class TweenManager {
 public:
  TweenManager() = default;
  TweenManager(const TweenManager&) = delete;
  TweenManager& operator=(const TweenManager&) = delete;

  void Advance(double scaledSeconds, double realSeconds);
};

}  // namespace engine
