#include "game/scenes/upgrade_pages_builder.h"

#include "game/scenes/scene_context.h"

namespace game {

void BuildUpgradePages(engine::World& world, SceneContext& context) {
  (void)world;
  (void)context;
}

}  // namespace game
