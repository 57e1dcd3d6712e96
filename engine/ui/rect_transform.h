#pragma once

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
// Canvas (objects without either are transparent to layout). The anchors pick two points of it
// (0,0 its bottom left, 1,1 its top right); sizeDelta is the size beyond the distance between
// them; the pivot is the element's own point, 0..1, that sits at the anchor point (interpolated
// by the pivot between the two anchors) plus anchoredPosition.
//
// The Transform's localPosition and rotation play no part in UI layout. Its localScale (x, y)
// does: it scales the element, and everything inside it, about the pivot, which is how
// animations pop and pulse widgets. The scale of a root canvas's own Transform is not applied
// (for a world-space canvas it maps canvas units to the world).
class RectTransform : public Component {
 public:
  glm::vec2 anchorMin{0.5f, 0.5f};
  glm::vec2 anchorMax{0.5f, 0.5f};
  glm::vec2 pivot{0.5f, 0.5f};
  glm::vec2 sizeDelta{100, 100};
  glm::vec2 anchoredPosition{0, 0};

  // Where an element sits: its unscaled rectangle in layout units, and the map from those units
  // to canvas units (canvas = offset + scale * layout) that the scales above and on it make.
  struct Placement {
    UiRect layout;
    glm::vec2 scale{1};
    glm::vec2 offset{0};

    glm::vec2 ToCanvas(glm::vec2 point) const { return offset + scale * point; }
    UiRect CanvasRect() const {
      return UiRect::FromCorners(ToCanvas(layout.min), ToCanvas(layout.max));
    }
  };

  // The element's rectangle in canvas units, scales applied. Without a size the engine's
  // window size is used.
  UiRect Rect() const;
  UiRect Rect(glm::vec2 screenSize) const;
  // The size the layout gives it, before any scale.
  glm::vec2 size() const;
  // The product of the Transform scales from the canvas down to this element.
  glm::vec2 canvasScale() const;

  // False when the element is not on a screen-space canvas.
  bool ContainsScreenPoint(glm::vec2 screenPixel) const;
  bool ContainsScreenPoint(glm::vec2 screenPixel, glm::vec2 screenSize) const;

  // The root canvas the element is on, or null.
  Canvas* canvas() const;

  Placement PlacementIn(glm::vec2 screenSize) const;
  // The placement children of the object are laid out in.
  static Placement PlacementOf(const GameObject& object, glm::vec2 screenSize);
  // A rectangle computed from its parent's, before the element's own scale.
  UiRect LayoutIn(const UiRect& parent) const;
};

}  // namespace engine
