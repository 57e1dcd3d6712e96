#include "engine/physics/collider.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"

namespace engine {

Collider::Collider() : physics_(Engine::Current().physics()) {
  physics_.Register(*this);
}

Collider::~Collider() {
  physics_.Unregister(*this);
}

void Collider::InPlayChanged() {
  physics_.InPlayChanged(*this);
}

bool Collider::inPlay() const {
  return isActiveAndEnabled() && !gameObject().destroyed();
}

glm::vec3 Collider::WorldCenter(const glm::vec3& center) const {
  const Transform& t = transform();
  const glm::quat r = t.localRotation();
  const glm::vec3 s = t.localScale();
  const bool placementFinite = std::isfinite(r.w) && std::isfinite(r.x) && std::isfinite(r.y) &&
                               std::isfinite(r.z) && std::isfinite(s.x) && std::isfinite(s.y) &&
                               std::isfinite(s.z);
  // Most colliders sit at their object's origin, whose world position is kept by the Transform.
  // It can differ from the full conversion of (0, 0, 0) only in the sign of a zero coordinate,
  // which no overlap test tells apart.
  if (center == glm::vec3(0) && placementFinite) return t.position();
  return t.TransformPoint(center);
}

void Collider::OnDisable() {
  physics_.ForgetContacts(*this);
}

}  // namespace engine
