#pragma once

namespace engine {
class World;
}

namespace game {

struct SceneContext;

// The boss reward, dart upgrade and ninja pages, each on its own canvas (hidden until the HUD opens
// it), with their logic and every widget their views name.
void BuildUpgradePages(engine::World& world, SceneContext& context);

}  // namespace game
