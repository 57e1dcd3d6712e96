#include "game/scenes/combat_pages_builder.h"

#include "game/scenes/scene_context.h"

namespace game {

void BuildCombatPages(engine::World& world, SceneContext& context) {
  (void)world;
  (void)context;
}

}  // namespace game
