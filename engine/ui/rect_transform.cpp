#include "engine/ui/rect_transform.h"

#include "engine/core/engine.h"
#include "engine/scene/game_object.h"
#include "engine/ui/canvas.h"

namespace engine {

UiRect RectTransform::LayoutIn(const UiRect& parent) const {
  const glm::vec2 parentSize = parent.size();
  const glm::vec2 lowAnchor = parent.min + anchorMin * parentSize;
  const glm::vec2 highAnchor = parent.min + anchorMax * parentSize;
  const glm::vec2 size = highAnchor - lowAnchor + sizeDelta;
  const glm::vec2 pivotAt = lowAnchor + (highAnchor - lowAnchor) * pivot + anchoredPosition;
  const glm::vec2 min = pivotAt - pivot * size;
  return {min, min + size};
}

RectTransform::Placement RectTransform::PlacementOf(const GameObject& object,
                                                    glm::vec2 screenSize) {
  if (const Canvas* canvas = object.GetComponent<Canvas>(); canvas && canvas->isRootCanvas()) {
    return {canvas->Rect(screenSize)};
  }
  if (const auto* own = object.GetComponent<RectTransform>()) return own->PlacementIn(screenSize);
  if (const Transform* parent = object.transform().parent()) {
    return PlacementOf(parent->gameObject(), screenSize);
  }
  return {};
}

RectTransform::Placement RectTransform::PlacementIn(glm::vec2 screenSize) const {
  if (const Canvas* canvas = gameObject().GetComponent<Canvas>();
      canvas && canvas->isRootCanvas()) {
    return {canvas->Rect(screenSize)};
  }
  const Transform* parentTransform = transform().parent();
  const Placement parent =
      parentTransform ? PlacementOf(parentTransform->gameObject(), screenSize) : Placement{};
  const UiRect layout = LayoutIn(parent.layout);
  const glm::vec2 ownScale(transform().localScale());
  const glm::vec2 pivotAt = layout.min + pivot * layout.size();
  // Scaling about the pivot, then by everything above.
  return {layout, parent.scale * ownScale,
          parent.offset + parent.scale * pivotAt * (glm::vec2(1) - ownScale)};
}

UiRect RectTransform::Rect() const {
  return Rect(engine().screenSize());
}

UiRect RectTransform::Rect(glm::vec2 screenSize) const {
  return PlacementIn(screenSize).CanvasRect();
}

glm::vec2 RectTransform::size() const {
  return PlacementIn(engine().screenSize()).layout.size();
}

glm::vec2 RectTransform::canvasScale() const {
  return PlacementIn(engine().screenSize()).scale;
}

bool RectTransform::ContainsScreenPoint(glm::vec2 screenPixel) const {
  return ContainsScreenPoint(screenPixel, engine().screenSize());
}

bool RectTransform::ContainsScreenPoint(glm::vec2 screenPixel, glm::vec2 screenSize) const {
  const Canvas* root = canvas();
  if (!root || root->renderMode != Canvas::RenderMode::ScreenSpace) return false;
  return Rect(screenSize).Contains(Canvas::ScreenToCanvas(screenPixel, screenSize));
}

Canvas* RectTransform::canvas() const {
  return Canvas::RootCanvasOf(gameObject());
}

}  // namespace engine
