/*
 * Stores the fill amount clamped to 0..1; NaN is turned away first because std::clamp would let it
 * through.
 */
#include "engine/ui/image.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/debug_log.h"

namespace engine {

void Image::SetFillAmount(float amount) {
  if (std::isnan(amount)) {
    DebugLog::Log("Image::SetFillAmount: not a number; the fill stays at " +
                  std::to_string(fillAmount_));
    return;
  }
  fillAmount_ = std::clamp(amount, 0.0f, 1.0f);
}

}  // namespace engine
