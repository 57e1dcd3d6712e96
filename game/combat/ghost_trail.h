#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "engine/scene/transform.h"

namespace game {

// The recent positions of a flying object, laid onto the children of a trail holder: child 0
// at the oldest, one child per remembered position.
class GhostTrail {
 public:
  void Push(const glm::vec3& position, engine::Transform& group);
  void Clear() { positions_.clear(); }
  const std::vector<glm::vec3>& positions() const { return positions_; }

 private:
  std::vector<glm::vec3> positions_;
};

}  // namespace game
