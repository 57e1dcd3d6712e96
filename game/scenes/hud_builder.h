#pragma once

namespace engine {
class World;
}

namespace game {

struct SceneContext;

// The battle HUD canvas with its logic and every widget of its view, on the 1080x1920
// reference layout; the page buttons lie above the full-screen touch surface.
void BuildHud(engine::World& world, SceneContext& context);

}  // namespace game
