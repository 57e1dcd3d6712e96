/*
 * Works out the game area's size and offset once, in the constructor, then converts points and
 * insets with those stored values. Window units are scaled by the pixel ratio before the area's
 * offset is taken off. Without a drawable size the area is empty and Contains accepts nothing.
 */
#include "engine/platform/letterbox.h"

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>

namespace engine {
namespace {

// The whole of `bounds`, narrowed to the widest portrait shape when it is wider.
glm::ivec2 FitArea(glm::ivec2 bounds) {
  if (bounds.x <= 0 || bounds.y <= 0) return {0, 0};
  // Cross-multiplying avoids rounding, and long long avoids overflow: 1920x1080 gives 7680 against
  // 3240, too wide, so the width becomes 810.
  const long long wide = static_cast<long long>(bounds.x) * Letterbox::kWidestHeight;
  const long long widest = static_cast<long long>(bounds.y) * Letterbox::kWidestWidth;
  if (wide <= widest) return bounds;
  const int width = static_cast<int>(std::lround(
      static_cast<double>(bounds.y) * Letterbox::kWidestWidth / Letterbox::kWidestHeight));
  return {std::min(width, bounds.x), bounds.y};
}

float Ratio(int drawable, int window) {
  return window > 0 && drawable > 0 ? static_cast<float>(drawable) / static_cast<float>(window)
                                    : 1.0f;
}

}  // namespace

// Members initialise in declaration order, so areaSize_ must stay declared after drawableSize_ and
// before areaOffset_.
Letterbox::Letterbox(glm::ivec2 windowSize, glm::ivec2 drawableSize)
    : windowSize_(glm::max(windowSize, glm::ivec2(0))),
      pixelRatio_(Ratio(drawableSize.x, windowSize.x), Ratio(drawableSize.y, windowSize.y)),
      drawableSize_(glm::max(drawableSize, glm::ivec2(0))),
      areaSize_(FitArea(drawableSize_)),
      areaOffset_((drawableSize_ - areaSize_) / 2) {}

glm::ivec2 Letterbox::FitShape(glm::ivec2 bounds, glm::vec2 shape) {
  if (bounds.x <= 0 || bounds.y <= 0 || shape.x <= 0 || shape.y <= 0) return bounds;
  // Full height is tried first: shape 2:1 in 1000x1000 would need width 2000, so it becomes
  // 1000x500.
  const double width = static_cast<double>(bounds.y) * shape.x / shape.y;
  if (width <= bounds.x)
    return {std::min(static_cast<int>(std::lround(width)), bounds.x), bounds.y};
  const double height = static_cast<double>(bounds.x) * shape.y / shape.x;
  return {bounds.x, std::min(static_cast<int>(std::lround(height)), bounds.y)};
}

glm::ivec2 Letterbox::glAreaOrigin() const {
  return {areaOffset_.x, drawableSize_.y - areaOffset_.y - areaSize_.y};
}

glm::vec2 Letterbox::ToArea(glm::vec2 windowPoint) const {
  return windowPoint * pixelRatio_ - glm::vec2(areaOffset_);
}

bool Letterbox::Contains(glm::vec2 areaPoint) const {
  return areaPoint.x >= 0 && areaPoint.y >= 0 && areaPoint.x < static_cast<float>(areaSize_.x) &&
         areaPoint.y < static_cast<float>(areaSize_.y);
}

// The far edges are included, so a clamped point can still fail Contains.
glm::vec2 Letterbox::ClampToArea(glm::vec2 areaPoint) const {
  return glm::clamp(areaPoint, glm::vec2(0), glm::vec2(areaSize_));
}

RectOffset Letterbox::AreaInsets(RectOffset windowInsets) const {
  const glm::vec2 low = glm::vec2(windowInsets.left, windowInsets.top) * pixelRatio_;
  const glm::vec2 high = glm::vec2(windowInsets.right, windowInsets.bottom) * pixelRatio_;
  const glm::vec2 before = glm::vec2(areaOffset_);
  // Not simply the offset again, because halving an odd margin rounds down: 1111 spare pixels
  // split into 555 and 556.
  const glm::vec2 after = glm::vec2(drawableSize_ - areaSize_ - areaOffset_);
  // A left inset of 40 points at ratio 2 is 80 pixels; a 50-pixel margin leaves 30.
  const glm::vec2 inLow = glm::max(low - before, glm::vec2(0));
  const glm::vec2 inHigh = glm::max(high - after, glm::vec2(0));
  return {inLow.x, inHigh.x, inLow.y, inHigh.y};
}

}  // namespace engine
