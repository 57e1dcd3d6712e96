#pragma once

namespace engine {
class World;
}

namespace game {

class GameManager;
struct SceneContext;

// GameManager and EnemyManager on context.managers; sets context.gameManager and
// context.enemyManager and hands the spawner context.enemyParent. Runs before the other pieces,
// which fill GameManager's ninja list and canvases as they make them.
GameManager& BuildLevel(engine::World& world, SceneContext& context);

}  // namespace game
