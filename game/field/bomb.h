#pragma once

#include "game/field/surprise.h"

namespace game {

// Explodes harmlessly when shot; a ninja it reaches calls OnDead and stuns itself.
class Bomb : public Surprise {
 public:
  void OnDead() override;
  void HitAni(engine::Collider& other) override;
};

}  // namespace game
