#pragma once

#include <memory>
#include <vector>

#include "engine/render/sprite.h"
#include "engine/scene/ref.h"
#include "engine/time/routine.h"
#include "engine/tween/tween.h"
#include "game/core/button_wiring.h"
#include "game/core/mono_singleton.h"
#include "game/field/boss_info_view.h"

namespace game {

// The boss reward page: the oldest boss reward not yet claimed, paid plainly or, after a
// watched video, three times over; then the next one, or the page closes.
class BossInfoLogic : public MonoSingleton<BossInfoLogic> {
 public:
  engine::Ref<BossInfoView> view;
  // 0 while no reward is due.
  int targetLevel = 0;
  int monsterID = 0;

  void OnEnable() override;

  // Running it twice in a row only repeats the same display.
  void Init();
  // Claims the reward shown, if it is still due.
  void GetMoney(int rate);
  int CalculateMoney(int rate) const;
  // The reward of a boss level at a rate; saturates at the int range for levels far beyond any
  // the game reaches.
  static int RewardFor(int level, int rate);
  std::shared_ptr<const engine::Sprite> 获得BOSS对应的头像(int id) const;
  void ClosePage();
  void StartMakerAni();

 private:
  engine::Routine MakerAni();
  // A claim names its level, so a video that ends after the reward it was watched for has
  // been claimed otherwise pays nothing, and never pays the next boss's reward.
  static void ClaimReward(int level, int rate);
  static bool IsRewardDue(int level);
  void ShowReward();
  void ShowAllClaimed();

  engine::RoutineHandle makerAni_C;
  std::vector<engine::Tween> slashFill_T;
  ButtonWiring buttons_;
};

}  // namespace game
