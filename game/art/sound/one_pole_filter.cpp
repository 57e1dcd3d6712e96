#include "game/art/sound/one_pole_filter.h"

#include <algorithm>
#include <numbers>

namespace game::art {

OnePoleFilter::OnePoleFilter(Kind kind, float cutoffHz, int sampleRate)
    : kind_(kind), sampleRate_(static_cast<float>(sampleRate)) {
  SetCutoff(cutoffHz);
}

// w / (1 + w) follows 1 - exp(-w) closely below a quarter of the rate and needs no exp, which
// matters when a sweep retunes the filter on every sample.
void OnePoleFilter::SetCutoff(float cutoffHz) {
  const float nyquistSafe = std::clamp(cutoffHz, 1.0F, sampleRate_ * 0.45F);
  const float w = 2.0F * std::numbers::pi_v<float> * nyquistSafe / sampleRate_;
  coefficient_ = w / (1.0F + w);
}

float OnePoleFilter::Process(float input) {
  lowPassed_ += coefficient_ * (input - lowPassed_);
  return kind_ == Kind::LowPass ? lowPassed_ : input - lowPassed_;
}

}  // namespace game::art
