#pragma once

#include <functional>
#include <memory>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/time/routine.h"
#include "game/core/loading_ui_view.h"

namespace engine {
class AsyncOperation;
}

namespace game {

// The loading scene's bar: it loads the game scene in the background with its activation held,
// runs the bar at its own pace but never more than a tenth ahead of the real progress, and lets
// the game scene in when the bar is full.
class LoadingUILogic : public engine::Component {
 public:
  static constexpr float kStartDelay = 0.25f;
  static constexpr float kStepFill = 0.015f;
  static constexpr float kLead = 0.1f;
  static constexpr float kSpinnerStep = -4.5f;

  engine::Ref<LoadingUIView> view;
  std::shared_ptr<engine::AsyncOperation> gameSceneOp;
  // Set by the builder: the scene to load, whether to wait for its preparation at once (runs
  // that must repeat exactly), and whether what was prepared may be built (false keeps the
  // loading scene: the start has failed and the app reports why).
  int gameSceneIndex = 1;
  bool waitForPreparation = false;
  std::function<bool()> preparedSceneUsable;

  void Awake() override;

 private:
  engine::Routine LoadGameScene();
  // One-time analytics marks of how far a first start got.
  static void MarkOnce(const char* flag);
  float Fill() const;
  void AdvanceBar();
};

}  // namespace game
