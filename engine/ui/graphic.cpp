#include "engine/ui/graphic.h"

#include "engine/scene/game_object.h"
#include "engine/ui/rect_transform.h"

namespace engine {

RectTransform* Graphic::rectTransform() const {
  return gameObject().GetComponent<RectTransform>();
}

bool Graphic::RaycastHits(glm::vec2 canvasPoint, glm::vec2 screenSize) const {
  if (!raycastTarget || !isActiveAndEnabled()) return false;
  const RectTransform* rect = rectTransform();
  return rect && rect->Rect(screenSize).Contains(canvasPoint);
}

}  // namespace engine
