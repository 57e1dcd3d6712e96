#pragma once

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "game/core/data_cache.h"
#include "game/core/game_data.h"
#include "game/core/game_prefab.h"
#include "game/scenes/scene_context.h"
#include "game/scenes/tips_builder.h"
#include "game/ui/circle_draw_logic.h"
#include "game/ui/circle_draw_view.h"
#include "game/ui/coroutine_manager.h"
#include "game/ui/tips_ui_logic.h"
#include "game/ui/tips_ui_view.h"
#include "tests/game/core/game_fixture.h"

namespace game::testing {

// The battle state, the store and the tips and wheel canvases as the scene builds them, with
// the tips canvas shown.
class TipsScene : public ::testing::Test, public CoreManagers {
 protected:
  TipsScene() {
    context.world = &world;
    context.managers = &managers.transform();
    BuildTips(world, context);
    tips = &TipsUILogic::Instance();
    view = tips->view.Get();
  }

  // Headless frames of 1/60 s; real time, whatever the time scale.
  void Seconds(double seconds) { engine.Advance(seconds); }

  SceneContext context;
  TipsUILogic* tips = nullptr;
  TipsUIView* view = nullptr;
};

}  // namespace game::testing
