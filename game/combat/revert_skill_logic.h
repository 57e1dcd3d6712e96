#pragma once

#include "engine/scene/ref.h"
#include "game/combat/revert_skill_view.h"
#include "game/core/button_wiring.h"
#include "game/core/mono_singleton.h"
#include "game/core/ninja_data_type.h"

namespace game {

class PlayerController;

// The skill reroll page: one ninja's skill, replaced by a different random one for coins or,
// when coins are short, for a rewarded video.
class RevertSkillLogic : public MonoSingleton<RevertSkillLogic> {
 public:
  engine::Ref<RevertSkillView> view;
  int currentPositionID = 0;
  int currentSkillID = 0;
  int cost = 0;
  // The record as the slot's ninja holds it.
  NinjaDataType data;

  // Closes the page, with a log line, when no ninja stands on the slot.
  void Init(int positionID);
  // data.level x 100 + 900, saturating at the int range.
  int CalculateCost() const;
  void ChangeSkill();
  // The reward of a watched video: a reroll without coins.
  void VideoChangeSkill();
  void ClosePage();

 private:
  void RegisterButtons();
  void ShowSkill();
  void ShowPrice();
  // False, with a log line, when no ninja stands on the slot or no other skill exists.
  bool CanReroll() const;
  // After a stored reroll: the ninja, the HUD and the page take the new skill.
  void AfterReroll();
  static PlayerController* NinjaOn(int positionID);
  ButtonWiring buttons_;
};

}  // namespace game
