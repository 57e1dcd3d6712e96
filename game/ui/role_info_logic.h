#pragma once

#include <string>

#include "engine/scene/ref.h"
#include "game/core/button_wiring.h"
#include "game/core/mono_singleton.h"
#include "game/core/ninja_data_type.h"
#include "game/ui/role_info_view.h"

namespace game {

// The ninja page: one ninja's level beside the next one, and the next level for coins. The
// battle goes on while it is open.
class RoleInfoLogic : public MonoSingleton<RoleInfoLogic> {
 public:
  engine::Ref<RoleInfoView> view;
  NinjaDataType data;
  int positionID = 0;
  int currentGroupAttack = 0;
  int currentGroupLevel = 0;
  int nextGroupAttack = 0;
  int nextGroupLevel = 0;

  // A position with no ninja standing on it closes the page.
  void InitPage(int positionID);
  void BtnRegister();
  void OnLevelUpButtonClick();
  void ClosePage();
  void Update() override;

  // The name of an AllEnum::忍者品质 value.
  static std::string QualityName(int quality);

 private:
  // The record of the ninja standing on the position, or null when none stands there.
  static const NinjaDataType* LiveRecord(int position);
  void FillGroup(const engine::Ref<engine::Transform>& group, int level, int attack) const;
  ButtonWiring buttons_;
};

}  // namespace game
