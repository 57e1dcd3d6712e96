#pragma once

#include "game/field/surprise.h"

namespace game {

// Bursts into ten coins when broken.
class Jar : public Surprise {
 public:
  void OnDead() override;
  void HitAni(engine::Collider& other) override;
  void CreatMoney();
};

}  // namespace game
