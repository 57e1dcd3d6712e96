#include "game/scenes/menu_builder.h"

#include "game/scenes/scene_context.h"

namespace game {

void BuildMainMenu(engine::World& world, SceneContext& context) {
  (void)world;
  (void)context;
}

}  // namespace game
