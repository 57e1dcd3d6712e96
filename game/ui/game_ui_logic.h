#pragma once

#include <functional>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/scene/ref.h"
#include "engine/time/routine.h"
#include "engine/tween/tween.h"
#include "game/core/button_wiring.h"
#include "game/core/mono_singleton.h"
#include "game/ui/game_ui_view.h"

namespace game {

// The battle HUD: power bar and ultimate button, focus count, money, stage label, boss health,
// the ninja cards with their tip arrows, the page buttons and the end-of-level page. It draws
// from GameData and DataCache whenever another part of the game tells it to.
class GameUILogic : public MonoSingleton<GameUILogic> {
 public:
  // The card level-up has no button; it is reached by this message (position as argument),
  // so an automatic player's level-ups are recorded and replayed like its clicks.
  static constexpr const char* kLevelUpMessage = "OnLevelUpButtonClick";

  GameUILogic();
  engine::Ref<GameUIView> view;
  engine::RoutineHandle aim_C;
  engine::Tween aim_T;
  engine::Tween aim_T2;
  engine::Tween aim_T3;
  engine::Tween aimBg_T;
  engine::RoutineHandle powerSlider_C;
  engine::Tween roleInfoPage_T;
  engine::RoutineHandle bossBtnAni_C;
  engine::RoutineHandle nextBtn_C;

  // Starts the arrow bobs, which end when the HUD is deactivated.
  void OnEnable() override;

  void Init();
  void FlushPowerGroup();
  void FlushFocusCount();
  void FlushMoneyText();
  void FlushTipArrow();
  void InitLevelUpGroup();
  void StartBigDartBtnAni(float time);
  void StopBigDartBtnAni(float time);
  void WaveTipBeginAni(int level);
  void WaveTipEndAni();
  void InitBossHp();
  // The health bar shows the head of the boss of this monster type (11 onwards).
  void ShowBossHead(int bossType);
  void FlushBossHp();
  void CloseBossHpPage();
  void AutoSwitchBossInfoPageBtn();
  // Both play the time-bonus tip (about 2.4 s of game time), then call `cb` if given.
  void TimeAddTip(std::function<void()> cb);
  void ShowTimeAddTip(std::function<void()> cb);
  // style 0: level finished, 1: level failed. Stops the game until the next button.
  void ShowValueChangePage(int style, bool isAD);
  // A tap made while the game is still slowing down resumes it once the slow motion is over.
  void CloseValueChangePage();
  // None of the page openers pauses the battle.
  void ShowBossInfoPage();
  void ShowBigSkillInfoPage();
  void ShowDartInfoPage();
  void OpenRoleInfoPage(int positionID);
  void OpenRevertSkillPage(int positionID);
  void OnLevelUpButtonClick(int positionID);
  void ShowMoneyFlyTip(int useMoneyNum, int positionID);
  void ShowRoleInfoPage(int positionID);
  // Floating damage numbers are not drawn.
  void ShowDamageNum(int value, int style, const glm::vec3& worldPosition);
  void StartAimAni();
  void EndAimAni();
  void OpenGameOverPage();

 private:
  // `y` is the arrow's anchored height at rest; the transform's position plays no part in UI
  // layout.
  engine::Routine TipArrowAni(engine::Ref<engine::Image> arrow, float y);
  engine::Routine BigDartBtnAni(float time);
  engine::Routine BossBtnAni(float time);
  engine::Routine TimeAddTipAni(std::function<void()> cb);
  engine::Routine AimAni();
  engine::Routine ReStartWhenStopped();
  // The end-of-level page's ribbon, title and emblem for a finished (0) or failed (1) level.
  void ShowResultLook(int style);

  std::vector<float> arrowRestY_;
  engine::RoutineHandle restartGame_C;
  ButtonWiring buttons_;
};

}  // namespace game
