/*
 * Turns an image's rectangle and uv span into polygons appended to the caller's list. Whole makes
 * the basic quad, and both Sliced and a complete Radial sweep go through it. A straight fill takes
 * two steps: FilledPart cuts the rectangle, then UvOfPart finds the matching uvs. Radial works on
 * a square of -1..1 and maps its points back to the real rectangle at the end. No state is kept
 * between calls.
 */
#include "engine/ui/image_geometry.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <glm/trigonometric.hpp>

#include "engine/render/baked_art.h"

namespace engine {
namespace {

constexpr float kFullTurn = 360;
// The start of a radial fill per origin: bottom, right, top, left (degrees, y up).
constexpr float kRadialStart[] = {-90, 0, 90, 180};

float Wrapped(float degrees) {
  // fmod keeps the sign of its first argument: -90 stays -90 and becomes 270 below.
  const float wrapped = std::fmod(degrees, kFullTurn);
  return wrapped < 0 ? wrapped + kFullTurn : wrapped;
}

// Where a ray from the centre at that angle leaves the rectangle, seen as the square -1..1.
glm::vec2 EdgeOfSquare(float degrees) {
  const float radians = glm::radians(degrees);
  glm::vec2 direction(std::cos(radians), std::sin(radians));
  // Starts along an axis land exactly on the middle of an edge.
  for (int axis = 0; axis < 2; ++axis) {
    if (std::abs(direction[axis]) < 1e-6f) direction[axis] = 0;
  }
  // Dividing by the larger component moves the point out to the edge: 45 degrees gives (0.707,
  // 0.707), which becomes (1, 1).
  return direction / std::max(std::abs(direction.x), std::abs(direction.y));
}

UiCorner CornerAt(const UiRect& rect, const UvRect& uv, glm::vec2 square) {
  const glm::vec2 fraction = (square + glm::vec2(1)) * 0.5f;
  return {rect.min + rect.size() * fraction, uv.At(fraction)};
}

// The three stops of a sliced axis: where the low border ends and the high one begins.
std::array<float, 4> Stops(float low, float high, float lowBorder, float highBorder) {
  const float length = high - low;
  const float borders = lowBorder + highBorder;
  // Borders of 20 and 20 on a length of 30 shrink by 0.75 to 15 each, so the middle is empty. The
  // test for borders above 0 prevents a division by zero when the length is negative.
  const float shrink = borders > length && borders > 0 ? length / borders : 1;
  return {low, low + lowBorder * shrink, high - highBorder * shrink, high};
}

}  // namespace

UvRect ImageGeometry::PictureUv(const PictureRegion& region, glm::vec2 pageSize) {
  const glm::vec2 page = glm::max(pageSize, glm::vec2(1));
  const glm::vec2 topLeft(region.x, region.y);
  const glm::vec2 size(region.width, region.height);
  return {glm::vec2(topLeft.x, topLeft.y + size.y) / page,
          glm::vec2(topLeft.x + size.x, topLeft.y) / page};
}

void ImageGeometry::Whole(const UiRect& rect, const UvRect& uv, std::vector<UiPolygon>& out) {
  // Sliced relies on this: a border of 0 yields pieces without width or height, which are dropped
  // here.
  if (rect.size().x == 0 || rect.size().y == 0) return;
  UiPolygon quad;
  quad.Add({rect.min, uv.atMin});
  quad.Add({{rect.max.x, rect.min.y}, {uv.atMax.x, uv.atMin.y}});
  quad.Add({rect.max, uv.atMax});
  quad.Add({{rect.min.x, rect.max.y}, {uv.atMin.x, uv.atMax.y}});
  out.push_back(quad);
}

void ImageGeometry::Sliced(const UiRect& rect, const UvRect& uv, glm::vec4 border,
                           glm::vec2 pictureSize, std::vector<UiPolygon>& out) {
  const std::array<float, 4> xs = Stops(rect.min.x, rect.max.x, border.x, border.z);
  const std::array<float, 4> ys = Stops(rect.min.y, rect.max.y, border.y, border.w);
  const glm::vec2 picture = glm::max(pictureSize, glm::vec2(1));
  // The uv fractions use the unshrunk border, so a shrunk corner still shows its full part of the
  // picture, squeezed.
  const glm::vec2 lowFraction = glm::vec2(border.x, border.y) / picture;
  const glm::vec2 highFraction = glm::vec2(border.z, border.w) / picture;
  const std::array<float, 4> us = {uv.atMin.x, uv.At(lowFraction).x,
                                   uv.At(glm::vec2(1) - highFraction).x, uv.atMax.x};
  const std::array<float, 4> vs = {uv.atMin.y, uv.At(lowFraction).y,
                                   uv.At(glm::vec2(1) - highFraction).y, uv.atMax.y};
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < 3; ++column) {
      const UiRect piece{{xs[column], ys[row]}, {xs[column + 1], ys[row + 1]}};
      Whole(piece, {{us[column], vs[row]}, {us[column + 1], vs[row + 1]}}, out);
    }
  }
}

UiRect ImageGeometry::FilledPart(const UiRect& rect, Image::FillMethod method, int origin,
                                 float amount) {
  const int axis = method == Image::FillMethod::Vertical ? 1 : 0;
  const float length = rect.size()[axis] * std::clamp(amount, 0.0f, 1.0f);
  UiRect part = rect;
  // Any origin other than 1 grows from the low side. With width 200 and amount 0.25, origin 1
  // keeps the last 50 units.
  if (origin == 1) {
    part.min[axis] = rect.max[axis] - length;
  } else {
    part.max[axis] = rect.min[axis] + length;
  }
  return part;
}

UvRect ImageGeometry::UvOfPart(const UiRect& rect, const UvRect& uv, const UiRect& part) {
  // The lower bound avoids dividing by zero for an empty rectangle.
  const glm::vec2 size = glm::max(rect.size(), glm::vec2(1e-6f));
  return {uv.At((part.min - rect.min) / size), uv.At((part.max - rect.min) / size)};
}

void ImageGeometry::Radial(const UiRect& rect, const UvRect& uv, int origin, bool clockwise,
                           float amount, std::vector<UiPolygon>& out) {
  if (amount <= 0) return;
  // A full turn would start and end the wedge at the same point, so the plain quad stands in for
  // it.
  if (amount >= 1) {
    Whole(rect, uv, out);
    return;
  }
  const float start = kRadialStart[std::clamp(origin, 0, 3)];
  const float sweep = amount * kFullTurn;
  // Angles grow counterclockwise with y up, so a clockwise sweep runs towards smaller ones.
  const float turn = clockwise ? -1.0f : 1.0f;
  // The square's corners the sweep passes, in the order it meets them.
  struct Passed {
    float along;
    glm::vec2 square;
  };
  std::array<Passed, 4> passed{};
  int passedCount = 0;
  for (const glm::vec2 corner :
       {glm::vec2(1, 1), glm::vec2(-1, 1), glm::vec2(-1, -1), glm::vec2(1, -1)}) {
    const float degrees = glm::degrees(std::atan2(corner.y, corner.x));
    // Degrees travelled from the start to this corner. For origin 0 clockwise, the corner (-1, -1)
    // at -135 gives 45 and (1, 1) at 45 gives 225; an amount of 0.25 sweeps 90 and so passes just
    // the first.
    const float along = Wrapped((degrees - start) * turn);
    // Strict bounds leave out a corner lying exactly at the end, since the end point is added
    // separately.
    if (along > 0 && along < sweep) passed[passedCount++] = {along, corner};
  }
  // Four at most: a plain insertion sort.
  for (int i = 1; i < passedCount; ++i) {
    for (int k = i; k > 0 && passed[k].along < passed[k - 1].along; --k) {
      std::swap(passed[k], passed[k - 1]);
    }
  }

  // The centre goes first because the triangle fan starts there. Centre, start, four corners and
  // end make seven points at most, within the eight a polygon holds.
  UiPolygon wedge;
  wedge.Add(CornerAt(rect, uv, {0, 0}));
  wedge.Add(CornerAt(rect, uv, EdgeOfSquare(start)));
  for (int i = 0; i < passedCount; ++i) wedge.Add(CornerAt(rect, uv, passed[i].square));
  wedge.Add(CornerAt(rect, uv, EdgeOfSquare(start + turn * sweep)));
  out.push_back(wedge);
}

}  // namespace engine
