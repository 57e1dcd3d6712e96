#pragma once

#include <cmath>
#include <cstdint>
#include <numbers>

namespace engine {

// How an animation's progress maps to its value. Out-quad is what an animation gets unless it
// asks for another.
enum class Ease : uint8_t { Linear, InSine, OutQuad, OutBack, InBack, InOutElastic };

float InOutElasticValue(float progress);

// The eased value of `progress` in [0, 1]: exactly 0 at 0 and exactly 1 at 1; the back and
// elastic curves leave [0, 1] in between. Progress outside [0, 1] is clamped. Inline, as every
// running animation calls it every frame.
inline float EaseValue(Ease ease, float t) {
  // The usual overshoot of the back curves: about 10 % past the end.
  constexpr float kBackOvershoot = 1.70158f;
  if (!(t > 0)) return 0;  // NaN too
  if (t >= 1) return 1;
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InSine:
      return 1 - std::cos(t * std::numbers::pi_v<float> / 2);
    case Ease::OutQuad:
      return t * (2 - t);
    case Ease::OutBack: {
      const float u = t - 1;
      return u * u * ((kBackOvershoot + 1) * u + kBackOvershoot) + 1;
    }
    case Ease::InBack:
      return t * t * ((kBackOvershoot + 1) * t - kBackOvershoot);
    case Ease::InOutElastic:
      return InOutElasticValue(t);
  }
  return t;
}

}  // namespace engine
