/*
 * Runs the loading screen as one routine started by Awake: it empties the bar, starts the load
 * after a short wait, steps the bar until it is full, then releases the scene. The bar's own fill
 * is the loop's counter.
 */
#include "game/core/loading_ui_logic.h"

#include "engine/core/debug_log.h"
#include "engine/core/engine.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/transform.h"
#include "game/ads/new_sdk_manager.h"
#include "game/core/ui_util.h"

namespace game {

void LoadingUILogic::Awake() {
  StartRoutine(LoadGameScene());
}

engine::Routine LoadingUILogic::LoadGameScene() {
  view->loadProgressSlider->SetFillAmount(0);
  co_await engine::Wait(kStartDelay);
  gameSceneOp = engine().scenes().LoadSceneAsync(gameSceneIndex);
  // Must come right after the load starts, or the loaded scene could take over before the bar is
  // full.
  gameSceneOp->allowSceneActivation = false;
  if (waitForPreparation) gameSceneOp->WaitUntilPrepared();
  while (Fill() < 1) {
    if (Fill() > 0.45f) MarkOnce("loading50");
    if (Fill() > 0.95f) MarkOnce("loading100");
    // With real progress at 0.5 the bar halts once it reaches 0.6, and moves on when the progress
    // grows.
    const bool ahead = Fill() >= gameSceneOp->progress() + kLead;
    co_await engine::NextFixedStep();
    if (!ahead) AdvanceBar();
  }
  if (preparedSceneUsable && !preparedSceneUsable()) {
    engine::DebugLog::Log("LoadingUILogic: the game scene cannot start; the loading scene stays");
    co_return;
  }
  gameSceneOp->allowSceneActivation = true;
}

float LoadingUILogic::Fill() const {
  return view->loadProgressSlider->fillAmount();
}

void LoadingUILogic::AdvanceBar() {
  view->loadProgressSlider->SetFillAmount(Fill() + kStepFill);
  if (engine::Image* spinner = view->circle.Get()) {
    engine::Transform& turned = spinner->transform();
    turned.SetLocalRotation(turned.localRotation() * engine::EulerToQuat({0, 0, kSpinnerStep}));
  }
}

void LoadingUILogic::MarkOnce(const char* flag) {
  // The loop calls this on each step past a threshold; the stored flag keeps the event to one.
  if (UIUtil::判断是否存在这个持久化数据(flag)) return;
  NewSDKManager::SendEvent(flag);
  UIUtil::写入一个持久化数据(flag);
}

}  // namespace game
