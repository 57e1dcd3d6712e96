/*
 * Fits the game area into the drawable once, at construction, and answers point conversions from
 * the stored values. Negative sizes become 0, and an empty drawable gives an empty area. Points
 * are scaled to drawable pixels first and then shifted by the area's offset.
 */
#include "engine/platform/letterbox.h"

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>

namespace engine {
namespace {

// The largest 9:16 size inside `bounds`, rounded to whole pixels.
glm::ivec2 FitAspect(glm::ivec2 bounds) {
  if (bounds.x <= 0 || bounds.y <= 0) return {0, 0};
  // Cross-multiplying compares the ratios without rounding: 1920x1080 gives 30720 against 9720, so
  // the height limits and the width is lround(607.5) = 608.
  const long long wide = static_cast<long long>(bounds.x) * Letterbox::kAspectHeight;
  const long long tall = static_cast<long long>(bounds.y) * Letterbox::kAspectWidth;
  if (wide <= tall) {
    const int height = static_cast<int>(std::lround(
        static_cast<double>(bounds.x) * Letterbox::kAspectHeight / Letterbox::kAspectWidth));
    return {bounds.x, std::min(height, bounds.y)};
  }
  const int width = static_cast<int>(std::lround(
      static_cast<double>(bounds.y) * Letterbox::kAspectWidth / Letterbox::kAspectHeight));
  return {std::min(width, bounds.x), bounds.y};
}

float Ratio(int drawable, int window) {
  return window > 0 && drawable > 0 ? static_cast<float>(drawable) / static_cast<float>(window)
                                    : 1.0f;
}

}  // namespace

// Members are initialised in the order the class declares them, and the area's size and offset
// need the drawable's size set first.
Letterbox::Letterbox(glm::ivec2 windowSize, glm::ivec2 drawableSize)
    : windowSize_(glm::max(windowSize, glm::ivec2(0))),
      pixelRatio_(Ratio(drawableSize.x, windowSize.x), Ratio(drawableSize.y, windowSize.y)),
      drawableSize_(glm::max(drawableSize, glm::ivec2(0))),
      areaSize_(FitAspect(drawableSize_)),
      areaOffset_((drawableSize_ - areaSize_) / 2) {}

glm::ivec2 Letterbox::glAreaOrigin() const {
  // An odd leftover pixel goes to the bottom bar: in a 9x17 drawable the offset is 0 and this
  // origin is 1.
  return {areaOffset_.x, drawableSize_.y - areaOffset_.y - areaSize_.y};
}

glm::vec2 Letterbox::ToArea(glm::vec2 windowPoint) const {
  return windowPoint * pixelRatio_ - glm::vec2(areaOffset_);
}

bool Letterbox::Contains(glm::vec2 areaPoint) const {
  return areaPoint.x >= 0 && areaPoint.y >= 0 && areaPoint.x < static_cast<float>(areaSize_.x) &&
         areaPoint.y < static_cast<float>(areaSize_.y);
}

glm::vec2 Letterbox::ClampToArea(glm::vec2 areaPoint) const {
  // The far edges are included here but not in Contains, so a clamped point may still fail that
  // test.
  return glm::clamp(areaPoint, glm::vec2(0), glm::vec2(areaSize_));
}

}  // namespace engine
