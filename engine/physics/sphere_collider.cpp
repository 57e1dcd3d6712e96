/*
 * Keeps a sphere's local centre and radius, refusing values that are not usable, and derives the
 * world shape afresh on each call.
 */
#include "engine/physics/sphere_collider.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/debug_log.h"
#include "engine/scene/transform.h"

namespace engine {

// Both values go through the setters, so a refused one leaves the member's default, such as a
// radius of 0.5.
SphereCollider::SphereCollider(float radius, const glm::vec3& center) {
  SetRadius(radius);
  SetCenter(center);
}

void SphereCollider::SetCenter(const glm::vec3& center) {
  if (!std::isfinite(center.x) || !std::isfinite(center.y) || !std::isfinite(center.z)) {
    DebugLog::Log("SphereCollider: the centre must be finite; it stays as it was");
    return;
  }
  center_ = center;
}

void SphereCollider::SetRadius(float radius) {
  if (!std::isfinite(radius) || radius < 0) {
    DebugLog::Log("SphereCollider: the radius must be finite and not negative, not " +
                  std::to_string(radius) + "; it stays " + std::to_string(radius_));
    return;
  }
  radius_ = radius;
}

WorldShape SphereCollider::worldShape() const {
  // The absolute value keeps a mirrored object's radius from going negative: scale (1, -3, 2) and
  // radius 0.5 give 1.5.
  const glm::vec3 scale = glm::abs(transform().lossyScale());
  const float largest = std::max({scale.x, scale.y, scale.z});
  return WorldShape::Sphere(WorldCenter(center_), radius_ * largest);
}

}  // namespace engine
