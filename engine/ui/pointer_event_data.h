#pragma once

#include <glm/vec2.hpp>

#include "engine/scene/ref.h"

namespace engine {

class GameObject;

// What a pointer handler learns about the event.
struct PointerEventData {
  int pointerId = 0;
  // Window pixels from the top left.
  glm::vec2 position{0};
  // The same point in screen-space canvas units (bottom left origin, y up).
  glm::vec2 canvasPosition{0};
  // Window pixels moved since this pointer's previous event.
  glm::vec2 delta{0};
  // Where the current press began, in window pixels.
  glm::vec2 pressPosition{0};
  // The object that took the current press, if any.
  Ref<GameObject> pointerPress;
  // The element under the pointer now (the ray cast's hit), if any.
  Ref<GameObject> hit;
};

}  // namespace engine
