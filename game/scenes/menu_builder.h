#pragma once

namespace engine {
class World;
}

namespace game {

struct SceneContext;

// The title screen's canvas, shown when the scene starts, with its logic and every widget its view
// names.
void BuildMainMenu(engine::World& world, SceneContext& context);

}  // namespace game
