#pragma once

#include "engine/scene/ref.h"
#include "game/core/button_wiring.h"
#include "game/core/mono_singleton.h"
#include "game/ui/dart_info_view.h"

namespace game {

// The dart upgrade page: the shared dart's level beside the next one, and the next level for
// coins. The battle goes on while it is open.
class DartInfoLogic : public MonoSingleton<DartInfoLogic> {
 public:
  engine::Ref<DartInfoView> view;
  int currentGroupAttack = 0;
  int currentGroupLevel = 0;
  int nextGroupAttack = 0;
  int nextGroupLevel = 0;

  void InitPage();
  void BtnRegister();
  // Saturates at the int range for levels far beyond any the game reaches.
  static int CalculateLevelUpCost(int currentLevel);
  void LevelUp();
  void ClosePage();
  void Update() override;

 private:
  // The dart level of the battle.
  static int LevelInForce();
  ButtonWiring buttons_;
};

}  // namespace game
