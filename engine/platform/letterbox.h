#pragma once

#include <glm/vec2.hpp>

namespace engine {

// Where the 9:16 game area lies in a window: the largest such rectangle centred in the
// drawable, bars outside it. Maps window points (SDL's mouse and finger units) to game-area
// pixels from the area's top left, through the drawable's pixel ratio.
class Letterbox {
 public:
  static constexpr int kAspectWidth = 9;
  static constexpr int kAspectHeight = 16;

  Letterbox() = default;
  Letterbox(glm::ivec2 windowSize, glm::ivec2 drawableSize);

  glm::ivec2 windowSize() const { return windowSize_; }
  glm::ivec2 drawableSize() const { return drawableSize_; }
  glm::ivec2 areaSize() const { return areaSize_; }
  // The area's top left in drawable pixels from the drawable's top left.
  glm::ivec2 areaOffset() const { return areaOffset_; }
  // The area's bottom left in drawable pixels from the drawable's bottom left, as GL counts.
  glm::ivec2 glAreaOrigin() const;

  // A window point in game-area pixels; outside the area when it lies on a bar.
  glm::vec2 ToArea(glm::vec2 windowPoint) const;
  bool Contains(glm::vec2 areaPoint) const;
  glm::vec2 ClampToArea(glm::vec2 areaPoint) const;

 private:
  glm::ivec2 windowSize_{0};
  glm::vec2 pixelRatio_{1};
  glm::ivec2 drawableSize_{0};
  glm::ivec2 areaSize_{0};
  glm::ivec2 areaOffset_{0};
};

}  // namespace engine
