#pragma once

namespace engine {
class World;
}

namespace game {

struct SceneContext;

// The ultimate upgrade, skill book and skill reroll pages, each on its own canvas (hidden until the
// HUD opens it), with their logic and every widget and item template their views name.
void BuildCombatPages(engine::World& world, SceneContext& context);

}  // namespace game
