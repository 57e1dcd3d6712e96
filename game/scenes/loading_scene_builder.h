#pragma once

#include <memory>

#include "game/scenes/game_scene_builder.h"

namespace engine {
class Engine;
class World;
}  // namespace engine

namespace game {

class GameScenePreparation;

// The first scene's build index.
inline constexpr int kLoadingSceneIndex = 0;

// The loading scene: its bar and spinner, the logic that loads the game scene, and the advert
// object (its analytics marks need it; it survives into the game scene).
void BuildLoadingScene(engine::World& world, const GameSceneOptions& options,
                       std::shared_ptr<const GameScenePreparation> preparation);

// The app's way in: registers the loading scene and the game scene and opens the loading scene,
// which brings the game scene in. The preparation tells whether the configuration could be
// read, and why not.
std::shared_ptr<const GameScenePreparation> StartLoadingScene(engine::Engine& engine,
                                                              const GameSceneOptions& options);

}  // namespace game
