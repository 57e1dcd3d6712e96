#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "engine/scene/ref.h"
#include "engine/scene/transform.h"
#include "engine/time/routine.h"
#include "game/core/button_wiring.h"
#include "game/core/mono_singleton.h"
#include "game/ui/circle_draw_view.h"

namespace game {

class DataCache;

// The lucky wheel page: one free spin per opening and one more after a rewarded video.
class CircleDrawLogic : public MonoSingleton<CircleDrawLogic> {
 public:
  // Sector weights out of 100, sectors 1 to 6.
  static constexpr int kSectorWeights[6] = {5, 55, 5, 10, 10, 15};

  engine::Ref<CircleDrawView> view;
  int moneyBasic = 0;
  // 0 when no ultimate can still be raised.
  int targetBigSkillID = 0;
  int currentDartLevel = 0;
  int currentSkillBookID = 0;
  int count = 0;

  void InitPage();
  void StartDraw();
  // Turns the wheel to the sector (1..6) and calls cb once it stops.
  engine::Routine StartDrawAni(int area, std::function<void()> cb);
  void OnReward(int area);
  void GetRewardMoney(int rate);
  void GetRewardBigSkill();
  void GetRewardDart();
  void InitReward();
  void InitRewardBigSkill(engine::Transform& item);
  void InitRewardDart(engine::Transform& item);
  void 检测是否还有视频抽取机会();
  void ClosePage();

  // The angle a spin to the sector turns before its jitter: 1740 + 60 k degrees.
  static float TerminalAngle(int area);
  // The step after one of anglePerFrame, with angleTotal turned so far.
  static float NextSpinStep(float angleTotal, float terminalTotal, float anglePerFrame);
  // The weights of this opening: with no ultimate left to raise, the ultimate sector's share
  // goes to the plain coin sector so that no spin lands on an empty prize.
  std::vector<int> SectorWeights() const;

 private:
  engine::Transform* Sector(int area) const;
  // Pays a prize in one store transaction; false (the page moved on, nothing paid) when the
  // store did not keep it.
  bool Grant(std::string_view what, const std::function<void(DataCache&)>& prize);
  bool PageOpen() const;
  engine::RoutineHandle spin_C;
  ButtonWiring buttons_;
};

}  // namespace game
