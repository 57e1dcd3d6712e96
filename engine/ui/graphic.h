#pragma once

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/scene/component.h"
#include "engine/ui/rect_transform.h"

namespace engine {

using Color = glm::vec4;

// Something a canvas draws: it has a colour and may take pointer input. Its rectangle is the
// RectTransform on the same object; without one it is neither drawn nor hit.
class Graphic : public Component {
 public:
  Color color{1, 1, 1, 1};
  // Takes part in the event system's ray cast.
  bool raycastTarget = true;

  RectTransform* rectTransform() const;
  // Whether a pointer at that canvas point would hit it (ignoring what lies on top and
  // canvas groups above it).
  bool RaycastHits(glm::vec2 canvasPoint, glm::vec2 screenSize) const;
  // The same, with the placement of its object already known (the ray cast's walk down).
  bool RaycastHits(glm::vec2 canvasPoint, const RectTransform::Placement& placement) const;
};

}  // namespace engine
