/*
 * Builds the real HUD over the core managers and gives the tests short ways to set money and find
 * widgets. There is no automatic SetUp: a test calls SetUpHud itself, choosing how many ninjas
 * stand, and only then may use hud, view, Card or LabelsInFlight.
 */
#pragma once

#include <string>

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "game/combat/player_controller.h"
#include "game/core/data_cache.h"
#include "game/core/game_data.h"
#include "game/core/game_prefab.h"
#include "game/scenes/hud_builder.h"
#include "game/scenes/scene_context.h"
#include "game/ui/coroutine_manager.h"
#include "game/ui/game_ui_logic.h"
#include "game/ui/game_ui_view.h"
#include "tests/game/core/game_fixture.h"

namespace game::testing {

// The battle state, the store, the shared animations and the HUD as the scene builds it, shown
// as at a run start, with `ninjas` ninjas standing on positions 0 up.
class HudScene : public ::testing::Test, public CoreManagers {
 protected:
  // The order matters: the context needs its world before BuildHud, and the ninjas and the active
  // canvas are in place before Init runs on the finished view.
  void SetUpHud(int ninjas = 3) {
    tables.Skills(3);
    context.world = &world;
    BuildHud(world, context);
    for (int i = 0; i < ninjas; ++i) {
      auto& ninja =
          world.CreateObject("ninja" + std::to_string(i)).AddComponent<PlayerController>();
      ninja.Init(i, store.GetNinjaData(i));
    }
    context.hudCanvas->gameObject().SetActive(true);
    hud = &GameUILogic::Instance();
    view = hud->view.Get();
    hud->Init();
  }

  // Adds the difference, so the amount may go down as well as up: from 12345 to 5 it adds -12340.
  // The assertion then confirms that the battle's total followed the store's.
  void SetMoney(int coins) {
    store.AddMoney(coins - store.GetCurrentMoneyNum());
    ASSERT_EQ(battle.当前总金钱数目, coins);
  }

  engine::Transform& Card(int position) const {
    return view->levelUpGroup->GetChild(static_cast<size_t>(position));
  }
  template <class T>
  static T& Child(engine::Transform& parent, const std::string& path) {
    // The expectation names the missing path in the report; the throw is needed as well, because a
    // reference cannot be returned for nothing.
    engine::Transform* child = parent.Find(path);
    EXPECT_NE(child, nullptr) << path;
    T* found = child ? child->gameObject().GetComponent<T>() : nullptr;
    if (!found) throw std::runtime_error("missing " + path);
    return *found;
  }
  // The money fly labels now in the air.
  int LabelsInFlight() const {
    int count = 0;
    // A label is active only during its flight, so counting the active children gives the number
    // in the air.
    for (engine::Transform* label : view->moneyTipGroup->children()) {
      if (label->gameObject().activeSelf()) ++count;
    }
    return count;
  }

  CoroutineManager& animations = managers.AddComponent<CoroutineManager>();
  SceneContext context;
  // Both are borrowed pointers that stay null until SetUpHud fills them.
  GameUILogic* hud = nullptr;
  GameUIView* view = nullptr;
};

}  // namespace game::testing
