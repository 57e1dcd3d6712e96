#pragma once

#include <glm/vec3.hpp>

#include "engine/physics/collider.h"

namespace engine {

// A sphere around `center` in the object's local space. Its world radius scales by the largest
// axis of the object's lossy scale, so it always covers the scaled object.
class SphereCollider final : public Collider {
 public:
  SphereCollider() = default;
  explicit SphereCollider(float radius, const glm::vec3& center = glm::vec3(0));

  const glm::vec3& center() const { return center_; }
  void SetCenter(const glm::vec3& center);
  float radius() const { return radius_; }
  // A negative or non-finite radius is refused with a message.
  void SetRadius(float radius);

  WorldShape worldShape() const override;

 private:
  glm::vec3 center_{0};
  float radius_ = 0.5f;
};

}  // namespace engine
