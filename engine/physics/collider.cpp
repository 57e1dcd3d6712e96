#include "engine/physics/collider.h"

#include "engine/core/engine.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/game_object.h"

namespace engine {

Collider::Collider() : physics_(Engine::Current().physics()) {
  physics_.Register(*this);
}

Collider::~Collider() {
  physics_.Unregister(*this);
}

bool Collider::inPlay() const {
  return isActiveAndEnabled() && !gameObject().destroyed();
}

void Collider::OnDisable() {
  physics_.ForgetContacts(*this);
}

}  // namespace engine
