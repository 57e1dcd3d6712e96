#pragma once

#include <filesystem>
#include <string>

#include "game/scenes/ads_builder.h"

namespace engine {
class Engine;
class World;
}  // namespace engine

namespace game {

struct GameSceneOptions {
  // The read-only folder holding "Android/jsonconfig.ab".
  std::filesystem::path assetsFolder = "assets";
  // The simulated ad network's behaviour, the account settings and the analytics folder.
  AdsSetup ads;
};

// The scene's build index, after the loading scene's 0.
inline constexpr int kGameSceneIndex = 1;

// Builds the whole game scene: managers, camera, field, ninjas, monsters, HUD, tips, wheel and
// the advert object.
void BuildGameScene(engine::World& world, const GameSceneOptions& options);

// Registers and loads the game scene, then loads the configuration tables; false with the
// reason (file, line and cause) when a table cannot be loaded completely.
bool StartGameScene(engine::Engine& engine, const GameSceneOptions& options, std::string* error);

}  // namespace game
