#include "engine/tween/ease.h"

#include <cmath>
#include <numbers>

namespace engine {

float InOutElasticValue(float t) {
  // The classic form: period 0.3 * 1.5 of the duration, amplitude 1.
  constexpr float kPeriod = 0.45f;
  constexpr float kShift = kPeriod / 4;
  constexpr float kTwoPi = 2 * std::numbers::pi_v<float>;
  const float u = 2 * t - 1;
  const float wave = std::sin((u - kShift) * kTwoPi / kPeriod);
  if (u < 0) return -0.5f * std::exp2(10 * u) * wave;
  return 0.5f * std::exp2(-10 * u) * wave + 1;
}

}  // namespace engine
