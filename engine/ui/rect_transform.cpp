/*
 * Computes where UI elements sit, as a layout rectangle plus an affine map from layout units to
 * the canvas. PlacementIn and PlacementOf call each other up the tree until a root canvas supplies
 * the first placement, then PlacementUnder applies one element at a time on the way back down.
 * Rectangles, sizes and hit tests are all read from the resulting Placement, so they agree with
 * each other.
 */
#include "engine/ui/rect_transform.h"

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/mat3x3.hpp>

#include "engine/core/engine.h"
#include "engine/scene/game_object.h"
#include "engine/ui/canvas.h"

namespace engine {
namespace {

using Placement = RectTransform::Placement;

// The Transform's rotation and scale seen on the canvas plane: exact for a turn about z.
glm::mat2 PlanarPart(const Transform& transform) {
  const glm::mat3 turn = glm::mat3_cast(transform.localRotation());
  const glm::vec3 scale = transform.localScale();
  // The columns are the images of the x and y axes with z dropped. A 60 degree turn about y leaves
  // the x column half as long.
  return glm::mat2(glm::vec2(turn[0]) * scale.x, glm::vec2(turn[1]) * scale.y);
}

std::optional<glm::mat2> Inverse(const glm::mat2& linear) {
  const float det = glm::determinant(linear);
  // A zero scale on x or y makes the determinant 0, and inverting would divide by it. The test is
  // for exactly zero, so a tiny scale still inverts.
  if (det == 0 || !std::isfinite(det)) return std::nullopt;
  return glm::inverse(linear);
}

}  // namespace

std::optional<glm::vec2> Placement::ToLayout(glm::vec2 canvasPoint) const {
  const auto inverse = Inverse(linear);
  if (!inverse) return std::nullopt;
  return *inverse * (canvasPoint - offset);
}

std::optional<glm::vec2> Placement::VectorToLayout(glm::vec2 canvasVector) const {
  const auto inverse = Inverse(linear);
  if (!inverse) return std::nullopt;
  // The offset plays no part: it cancels out in the difference between two points.
  return *inverse * canvasVector;
}

std::array<glm::vec2, 4> Placement::CanvasCorners() const {
  return {ToCanvas(layout.min), ToCanvas({layout.max.x, layout.min.y}), ToCanvas(layout.max),
          ToCanvas({layout.min.x, layout.max.y})};
}

UiRect Placement::CanvasRect() const {
  const auto corners = CanvasCorners();
  // Starts from a real corner so that the canvas origin is not drawn into the box. A square of
  // side 100 turned by 45 degrees gives a box about 141 wide.
  UiRect box{corners[0], corners[0]};
  for (const glm::vec2& corner : corners) {
    box.min = glm::min(box.min, corner);
    box.max = glm::max(box.max, corner);
  }
  return box;
}

bool Placement::Contains(glm::vec2 canvasPoint) const {
  const auto point = ToLayout(canvasPoint);
  return point && layout.Contains(*point);
}

glm::vec2 Placement::scale() const {
  // Lengths of the map's columns, so a mirrored axis still gives a positive scale.
  return {glm::length(linear[0]), glm::length(linear[1])};
}

Placement Placement::ScaledAboutCenter(float factor) const {
  const glm::vec2 center = layout.center();
  // The offset is solved so that the centre keeps its canvas point: the new offset plus linear *
  // center * factor equals ToCanvas(center). The safe part is in layout units and needs no
  // scaling.
  return {layout, linear * factor, ToCanvas(center) - linear * center * factor, safe};
}

UiRect RectTransform::LayoutIn(const UiRect& parent) const {
  const glm::vec2 parentSize = parent.size();
  const glm::vec2 lowAnchor = parent.min + anchorMin * parentSize;
  const glm::vec2 highAnchor = parent.min + anchorMax * parentSize;
  // In a parent spanning 0 to 400, anchors 0 and 1 with sizeDelta -20 and a centred pivot give
  // size 380 and pivotAt 200, so the element spans 10 to 390.
  const glm::vec2 size = highAnchor - lowAnchor + sizeDelta;
  const glm::vec2 pivotAt = lowAnchor + (highAnchor - lowAnchor) * pivot + anchoredPosition;
  const glm::vec2 min = pivotAt - pivot * size;
  return {min, min + size};
}

bool RectTransform::CoversParent() const {
  return anchorMin == glm::vec2(0) && anchorMax == glm::vec2(1) && sizeDelta.x >= 0 &&
         sizeDelta.y >= 0 && anchoredPosition == glm::vec2(0);
}

Placement RectTransform::PlacementUnder(const Placement& parent) const {
  const bool backdrop = parent.safe && CoversParent();
  // Only a backdrop sees the full rectangle; other children of a parent with a safe part are
  // anchored inside that part.
  const UiRect layout = LayoutIn(parent.safe && !backdrop ? *parent.safe : parent.layout);
  const glm::vec2 pivotAt = layout.min + pivot * layout.size();
  const glm::vec2 moved = pivotAt + glm::vec2(transform().localPosition());
  const glm::mat2 own = PlanarPart(transform());
  // In the parent's units: p -> moved + own * (p - pivotAt); then the parent's map.
  Placement placement{layout, parent.linear * own, parent.ToCanvas(moved - own * pivotAt)};
  if (backdrop) placement.safe = parent.safe;
  return placement;
}

Placement RectTransform::PlacementOf(const GameObject& object, glm::vec2 screenSize) {
  // The canvas is tested before the RectTransform, because a root canvas's object may carry both
  // and its rectangle comes from the canvas.
  if (const Canvas* canvas = object.GetComponent<Canvas>(); canvas && canvas->isRootCanvas()) {
    return canvas->RootPlacement(screenSize);
  }
  if (const auto* own = object.GetComponent<RectTransform>()) return own->PlacementIn(screenSize);
  if (const Transform* parent = object.transform().parent()) {
    return PlacementOf(parent->gameObject(), screenSize);
  }
  // No root canvas above: the walk ends in a default placement with the identity map.
  return {};
}

Placement RectTransform::PlacementIn(glm::vec2 screenSize) const {
  if (const Canvas* canvas = gameObject().GetComponent<Canvas>();
      canvas && canvas->isRootCanvas()) {
    return canvas->RootPlacement(screenSize);
  }
  const Transform* parentTransform = transform().parent();
  return PlacementUnder(parentTransform ? PlacementOf(parentTransform->gameObject(), screenSize)
                                        : Placement{});
}

UiRect RectTransform::Rect() const {
  return Rect(engine().screenSize());
}

UiRect RectTransform::Rect(glm::vec2 screenSize) const {
  return PlacementIn(screenSize).CanvasRect();
}

glm::vec2 RectTransform::size() const {
  // Takes the layout rectangle rather than the canvas box, so scaling or turning an element leaves
  // its size unchanged. Each call walks up the tree.
  return PlacementIn(engine().screenSize()).layout.size();
}

glm::vec2 RectTransform::canvasScale() const {
  return PlacementIn(engine().screenSize()).scale();
}

bool RectTransform::ContainsScreenPoint(glm::vec2 screenPixel) const {
  return ContainsScreenPoint(screenPixel, engine().screenSize());
}

bool RectTransform::ContainsScreenPoint(glm::vec2 screenPixel, glm::vec2 screenSize) const {
  const Canvas* root = canvas();
  if (!root || root->renderMode != Canvas::RenderMode::ScreenSpace) return false;
  return PlacementIn(screenSize).Contains(Canvas::ScreenToCanvas(screenPixel, screenSize));
}

Canvas* RectTransform::canvas() const {
  return Canvas::RootCanvasOf(gameObject());
}

}  // namespace engine
