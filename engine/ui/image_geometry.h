#pragma once

#include <array>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/ui/image.h"
#include "engine/ui/ui_rect.h"

namespace engine {

struct PictureRegion;

// A point of UI geometry in layout units and where it reads its page.
struct UiCorner {
  glm::vec2 position{0};
  glm::vec2 uv{0};
};

// A polygon that is star-shaped about its first corner (convex ones are), so a fan of triangles
// from that corner covers it. Eight corners are enough for any image piece.
struct UiPolygon {
  std::array<UiCorner, 8> corners{};
  int count = 0;

  void Add(const UiCorner& corner) { corners[count++] = corner; }
};

// Texture coordinates of a rectangle's bottom-left and top-right corners; in between they follow
// the position linearly.
struct UvRect {
  glm::vec2 atMin{0, 1};
  glm::vec2 atMax{1, 0};

  glm::vec2 At(glm::vec2 fraction) const { return atMin + (atMax - atMin) * fraction; }
};

// The pieces an image is drawn with, in the layout units of its rectangle.
class ImageGeometry {
 public:
  // Where a picture lies in its page: the page's rows run from the top, so the picture's bottom
  // edge has the larger v.
  static UvRect PictureUv(const PictureRegion& region, glm::vec2 pageSize);

  // The rectangle with the uv span stretched over it.
  static void Whole(const UiRect& rect, const UvRect& uv, std::vector<UiPolygon>& out);
  // Nine pieces: corners keep their size (`border` left, bottom, right, top in layout units,
  // shrunk in proportion where the rectangle is smaller than two borders), edges stretch along
  // one axis, the middle along both. `pictureSize` in pixels turns the border into uvs.
  static void Sliced(const UiRect& rect, const UvRect& uv, glm::vec4 border, glm::vec2 pictureSize,
                     std::vector<UiPolygon>& out);
  // The part of the rectangle a horizontal or vertical fill covers: origin 0 grows from the left
  // (bottom), 1 from the right (top).
  static UiRect FilledPart(const UiRect& rect, Image::FillMethod method, int origin, float amount);
  // The uvs of that part when the picture is cut rather than squeezed.
  static UvRect UvOfPart(const UiRect& rect, const UvRect& uv, const UiRect& part);
  // A sweep about the centre starting at the middle of the bottom (origin 0), right (1), top (2)
  // or left (3) edge, `amount` of a full turn. Angles are measured with the rectangle seen as a
  // square, so a quarter turn covers a quarter of it.
  static void Radial(const UiRect& rect, const UvRect& uv, int origin, bool clockwise, float amount,
                     std::vector<UiPolygon>& out);
};

}  // namespace engine
