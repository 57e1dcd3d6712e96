#pragma once

#include <glm/vec2.hpp>

namespace engine {

// A press, move or release of a finger or the mouse, in window pixels from the top left.
struct PointerEvent {
  enum class Kind { Down, Move, Up };
  Kind kind = Kind::Down;
  glm::vec2 position{0};
  int pointerId = 0;
};

}  // namespace engine
