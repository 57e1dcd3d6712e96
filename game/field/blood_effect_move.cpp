#include "game/field/blood_effect_move.h"

#include "engine/scene/transform.h"
#include "game/field/land_manager.h"

namespace game {

void BloodEffectMove::OnEnable() {
  StartMove();
}

void BloodEffectMove::StartMove() {
  StartRoutine(Move());
}

engine::Routine BloodEffectMove::Move() {
  while (true) {
    // The template is turned so that its own y is the floor's direction of travel.
    engine::Transform& self = transform();
    self.SetPosition(self.position() +
                     self.rotation() * glm::vec3(0, LandManager::Instance().FloorStep(), 0));
    co_await engine::NextFixedStep();
  }
}

}  // namespace game
