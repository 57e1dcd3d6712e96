/*
 * Holds a box in local space and turns it into a world shape on request. The setters keep the last
 * valid value, and worldShape reads the Transform afresh on each call.
 */
#include "engine/physics/box_collider.h"

#include <cmath>

#include "engine/core/debug_log.h"
#include "engine/scene/transform.h"

namespace engine {
namespace {

bool IsFinite(const glm::vec3& v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

}  // namespace

BoxCollider::BoxCollider(const glm::vec3& size, const glm::vec3& center) {
  // Refused arguments leave the defaults: side 1, centre 0.
  SetSize(size);
  SetCenter(center);
}

void BoxCollider::SetCenter(const glm::vec3& center) {
  if (!IsFinite(center)) {
    DebugLog::Log("BoxCollider: the centre must be finite; it stays as it was");
    return;
  }
  center_ = center;
}

void BoxCollider::SetSize(const glm::vec3& size) {
  if (!IsFinite(size) || size.x < 0 || size.y < 0 || size.z < 0) {
    DebugLog::Log(
        "BoxCollider: every side of the size must be finite and not negative; "
        "it stays as it was");
    return;
  }
  size_ = size;
}

WorldShape BoxCollider::worldShape() const {
  // A mirrored object has negative scale, but extents must not be: size 2 at scale -3 gives 3.
  const glm::vec3 halfExtents = 0.5f * size_ * glm::abs(transform().lossyScale());
  return WorldShape::Box(WorldCenter(center_), halfExtents, transform().rotation());
}

}  // namespace engine
