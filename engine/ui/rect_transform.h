#pragma once

#include <array>
#include <optional>

#include <glm/mat2x2.hpp>
#include <glm/vec2.hpp>

#include "engine/scene/component.h"
#include "engine/ui/ui_rect.h"

namespace engine {

class Canvas;
class GameObject;

// Layout of a UI element inside its parent's rectangle, in reference pixels. The object's
// Transform keeps the hierarchy; this adds anchors, pivot and size.
//
// The parent rectangle is that of the nearest object above with a RectTransform or a root
// Canvas (objects without either are transparent to layout, their Transform included). The
// anchors pick two points of it (0,0 its bottom left, 1,1 its top right); sizeDelta is the size
// beyond the distance between them; the pivot is the element's own point, 0..1, that sits at the
// anchor point (interpolated by the pivot between the two anchors) plus anchoredPosition.
//
// Then the Transform moves what the layout placed, the way animations slide, spin and pop
// widgets: its localPosition (x, y) is an offset in the parent's layout units (a widget at rest
// has 0), and its rotation and scale turn and scale the element, and everything inside it, about
// its pivot. A rotation about z turns it in the canvas plane; any other rotation is seen flat, as
// its shadow on the canvas. The Transform of a root canvas is not applied (for a world-space
// canvas it maps canvas units to the world).
class RectTransform : public Component {
 public:
  glm::vec2 anchorMin{0.5f, 0.5f};
  glm::vec2 anchorMax{0.5f, 0.5f};
  glm::vec2 pivot{0.5f, 0.5f};
  glm::vec2 sizeDelta{100, 100};
  glm::vec2 anchoredPosition{0, 0};

  // Where an element sits: its rectangle as the layout made it, in layout units, and the affine
  // map from layout units to canvas units (canvas = offset + linear * layout) that the
  // Transforms on and above it make. Children are laid out in `layout` and inherit the map.
  struct Placement {
    UiRect layout;
    glm::mat2 linear{1};
    glm::vec2 offset{0};
    // The part of `layout` clear of the screen's notch and home indicator, where they take some
    // of it. Children anchor to it, but for one stretched over the whole of its parent (a
    // backdrop, a page's dim): that one covers the whole screen and passes the safe part down.
    std::optional<UiRect> safe = std::nullopt;

    glm::vec2 ToCanvas(glm::vec2 point) const { return offset + linear * point; }
    // The layout point drawn at a canvas point; none when the map flattens the element (a
    // scale of zero on some axis).
    std::optional<glm::vec2> ToLayout(glm::vec2 canvasPoint) const;
    // A distance on the canvas as a distance in layout units (none when flattened).
    std::optional<glm::vec2> VectorToLayout(glm::vec2 canvasVector) const;
    // The layout rectangle's corners on the canvas: bottom left, bottom right, top right, top
    // left.
    std::array<glm::vec2, 4> CanvasCorners() const;
    // The bounding box of the corners.
    UiRect CanvasRect() const;
    // Whether the element as drawn covers the canvas point (half-open, like UiRect).
    bool Contains(glm::vec2 canvasPoint) const;
    // How long a layout unit along x and along y is on the canvas.
    glm::vec2 scale() const;
    // The same element drawn `factor` times its size about its centre.
    Placement ScaledAboutCenter(float factor) const;
  };

  // The element's bounding rectangle in canvas units, Transforms applied. Without a size the
  // engine's window size is used.
  UiRect Rect() const;
  UiRect Rect(glm::vec2 screenSize) const;
  // The size the layout gives it, before any scale or rotation.
  glm::vec2 size() const;
  // The lengths on the canvas of the element's unit x and y.
  glm::vec2 canvasScale() const;

  // Hit-testing through the inverse map, so a turned element is hit where it is drawn. False
  // when the element is not on a screen-space canvas.
  bool ContainsScreenPoint(glm::vec2 screenPixel) const;
  bool ContainsScreenPoint(glm::vec2 screenPixel, glm::vec2 screenSize) const;

  // The root canvas the element is on, or null.
  Canvas* canvas() const;

  // Walks up to the root canvas: for a single question. Drawing and the ray cast walk down the
  // tree with PlacementUnder instead.
  Placement PlacementIn(glm::vec2 screenSize) const;
  // The placement from the parent's, in one step; not for a root canvas's own object.
  Placement PlacementUnder(const Placement& parent) const;
  // The placement children of the object are laid out in.
  static Placement PlacementOf(const GameObject& object, glm::vec2 screenSize);
  // A rectangle computed from its parent's, before the element's Transform.
  UiRect LayoutIn(const UiRect& parent) const;
  // Stretched over the whole of its parent, or beyond it.
  bool CoversParent() const;
};

}  // namespace engine
