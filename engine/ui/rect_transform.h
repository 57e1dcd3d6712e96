#pragma once

#include <glm/vec2.hpp>

#include "engine/scene/component.h"

namespace engine {

// Layout of a UI element inside its parent's rectangle, in reference pixels. The object's
// Transform keeps the hierarchy; this adds anchors, pivot and size.
class RectTransform : public Component {
 public:
  glm::vec2 anchorMin{0.5f, 0.5f};
  glm::vec2 anchorMax{0.5f, 0.5f};
  glm::vec2 pivot{0.5f, 0.5f};
  glm::vec2 sizeDelta{100, 100};
  glm::vec2 anchoredPosition{0, 0};
};

}  // namespace engine
