/*
 * Answers whether a pointer at a canvas point lands on a graphic: the screen-size overload works
 * out the rectangle's placement and hands it to the other, which makes all the checks.
 */
#include "engine/ui/graphic.h"

#include "engine/scene/game_object.h"

namespace engine {

RectTransform* Graphic::rectTransform() const {
  return gameObject().GetComponent<RectTransform>();
}

bool Graphic::RaycastHits(glm::vec2 canvasPoint, glm::vec2 screenSize) const {
  const RectTransform* rect = rectTransform();
  return rect && RaycastHits(canvasPoint, rect->PlacementIn(screenSize));
}

bool Graphic::RaycastHits(glm::vec2 canvasPoint, const RectTransform::Placement& placement) const {
  if (!raycastTarget || !isActiveAndEnabled() || !rectTransform()) return false;
  return placement.Contains(canvasPoint);
}

}  // namespace engine
