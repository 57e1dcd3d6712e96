#pragma once

#include "engine/time/routine.h"
#include "game/field/enemy.h"

namespace game {

// The boss: its health shows on the HUD, it pays a slice per tenth of health lost, drops extra
// coins, and throws bombs onto the field.
class Boss_1 : public Enemy {
 public:
  // Health tenths still to pay out as slices.
  int ix = 9;

  void HpSliderTurnOn(bool on) override;
  float SoundPitch() const override;
  void Init() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void Dead() override;

  void StartCreatBomb();
  // Forever: a bomb now and then while the run is on.
  engine::Routine CreatBombLoop();
  void CreatBomb();

 private:
  engine::RoutineHandle bomb_C;
};

}  // namespace game
