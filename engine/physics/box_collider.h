#pragma once

#include <glm/vec3.hpp>

#include "engine/physics/collider.h"

namespace engine {

// A box of `size` around `center` in the object's local space. It turns with the object (an
// oriented box, exact for any rotation) and each side scales by the object's lossy scale.
class BoxCollider final : public Collider {
 public:
  BoxCollider() = default;
  explicit BoxCollider(const glm::vec3& size, const glm::vec3& center = glm::vec3(0));

  const glm::vec3& center() const { return center_; }
  void SetCenter(const glm::vec3& center);
  const glm::vec3& size() const { return size_; }
  // A size with a negative or non-finite side is refused with a message.
  void SetSize(const glm::vec3& size);

  WorldShape worldShape() const override;

 private:
  glm::vec3 center_{0};
  glm::vec3 size_{1};
};

}  // namespace engine
