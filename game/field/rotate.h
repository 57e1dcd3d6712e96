#pragma once

#include <glm/vec3.hpp>

#include "engine/scene/component.h"

namespace game {

// Turns its object about the vertical axis at 100 degrees per second.
class Rotate : public engine::Component {
 public:
  glm::vec3 angle{0};

  void Start() override;
  void Update() override;
};

}  // namespace game
