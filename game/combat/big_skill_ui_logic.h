#pragma once

#include <string>
#include <vector>

#include "engine/scene/ref.h"
#include "engine/ui/image.h"
#include "game/combat/big_skill_view.h"
#include "game/core/button_wiring.h"
#include "game/core/mono_singleton.h"

namespace game {

struct BigSkillConfig;

// The ultimate upgrade page: every ultimate with its state, and the unlock or level-up of the
// selected one for coins or, when coins are short, for a rewarded video.
class BigSkillUILogic : public MonoSingleton<BigSkillUILogic> {
 public:
  engine::Ref<BigSkillView> view;
  // The selection frame of each item, in item order.
  std::vector<engine::Ref<engine::Image>> frameList;
  int currentSelectID = 1;
  // Coins for the selected ultimate's next level.
  int cost = 0;

  // Registers the buttons, rebuilds the list and selects currentSelectID again.
  void Init();
  void OnItemClick(int id);
  void LevelUp(int id);
  // The reward of a watched video: the next level without coins.
  void VideoLevelUp(int id);
  // From `level` to `level` + 1: 2^id x (1000 x level + 1000), saturating at the int range.
  static int CalculateCost(int level, int id);
  void BtnRegister();

  // "{0}" in the ultimate's description stands for its value.
  static std::string FormatDescription(const std::string& desc, long long value);

 private:
  enum class Stage { Locked, Open, Max };

  // Locked: the previous ultimate is below the unlock level. The first has no predecessor, so
  // at level 0 it can always be unlocked.
  static Stage StageOf(int id, const BigSkillConfig& row);
  // False, with the max-level tip or a log line, when the ultimate cannot take a level now.
  static bool CanRaise(int id, const BigSkillConfig& row);
  void BuildItem(int id, const BigSkillConfig& row);
  void ShowCostArea(int id, Stage stage);
  // After a granted level: the power cap, then the whole page again.
  void AfterLevelUp();
  ButtonWiring buttons_;
};

}  // namespace game
