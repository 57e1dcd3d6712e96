/*
 * Puts EnemyManager on the managers' object and GameManager on a child of it, then publishes both
 * through the context for the builder pieces that follow. The managers' transform must already be
 * set, or the check at the top fails.
 */
#include "game/scenes/level_builder.h"

#include "engine/core/check.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "game/core/enemy_manager.h"
#include "game/core/game_manager.h"
#include "game/scenes/scene_context.h"

namespace game {

GameManager& BuildLevel(engine::World& world, SceneContext& context) {
  engine::Check(context.managers != nullptr, "the level builder needs the managers' object");
  engine::GameObject& managers = context.managers->gameObject();
  auto& spawner = managers.AddComponent<EnemyManager>();
  spawner.enemyParent = context.enemyParent;
  auto& flow = world.CreateObject("GameManager", context.managers).AddComponent<GameManager>();
  // The menu's runners stand on the field, apart from the monsters of a run.
  if (context.fieldRoot) {
    // Without a field root this is skipped and the flow's enemyParent keeps its default.
    flow.enemyParent = world.CreateObject("RunningMonsters", context.fieldRoot).transform();
  }
  context.gameManager = &flow;
  context.enemyManager = &spawner;
  return flow;
}

}  // namespace game
