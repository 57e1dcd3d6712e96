#pragma once

#include <glm/vec2.hpp>

#include "engine/ui/rect_offset.h"

namespace engine {

// Where the game area lies in a window. A portrait window up to 3:4 is the area whole: the
// canvases stretch to its shape. A wider one (a desktop window, a phone turned) keeps a 3:4
// portrait area centred at full height, and the field's 3D view fills the sides. Maps window
// points (SDL's mouse and finger units) to game-area pixels from the area's top left, through
// the drawable's pixel ratio.
class Letterbox {
 public:
  // The widest area the game lays itself out on: wider, its HUD would spread over a landscape
  // screen and leave the field a strip in the middle.
  static constexpr int kWidestWidth = 3;
  static constexpr int kWidestHeight = 4;

  // The largest size of the shape of `shape` inside `bounds`, rounded to whole pixels (`bounds`
  // for a shape without size): where a screen of a fixed size (the reference a headless record
  // replays at) is drawn in an area of another shape.
  static glm::ivec2 FitShape(glm::ivec2 bounds, glm::vec2 shape);

  Letterbox() = default;
  Letterbox(glm::ivec2 windowSize, glm::ivec2 drawableSize);

  glm::ivec2 windowSize() const { return windowSize_; }
  glm::ivec2 drawableSize() const { return drawableSize_; }
  glm::ivec2 areaSize() const { return areaSize_; }
  // The area's top left in drawable pixels from the drawable's top left.
  glm::ivec2 areaOffset() const { return areaOffset_; }
  // The area's bottom left in drawable pixels from the drawable's bottom left, as GL counts.
  glm::ivec2 glAreaOrigin() const;
  // Drawable pixels per window point.
  glm::vec2 pixelRatio() const { return pixelRatio_; }

  // A window point in game-area pixels; outside the area when it lies beside it.
  glm::vec2 ToArea(glm::vec2 windowPoint) const;
  bool Contains(glm::vec2 areaPoint) const;
  glm::vec2 ClampToArea(glm::vec2 areaPoint) const;
  // Insets of the window's edges, in window points, as insets of the area's, in its pixels: a
  // side of the area away from the window's edge is clear of it.
  RectOffset AreaInsets(RectOffset windowInsets) const;

 private:
  glm::ivec2 windowSize_{0};
  glm::vec2 pixelRatio_{1};
  glm::ivec2 drawableSize_{0};
  glm::ivec2 areaSize_{0};
  glm::ivec2 areaOffset_{0};
};

}  // namespace engine
