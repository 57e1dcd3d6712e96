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
  // The loading scene waits for the game scene's preparation right after starting it, so its
  // bar and the switch fall on the same steps whatever the worker thread's pace (headless runs,
  // which must repeat exactly).
  bool waitForPreparation = false;
};

// The scene's build index, after the loading scene's 0.
inline constexpr int kGameSceneIndex = 1;

// Builds the whole game scene: managers, camera, field, ninjas, monsters, HUD, tips, wheel and
// the advert object.
void BuildGameScene(engine::World& world, const GameSceneOptions& options);

// Registers and loads the game scene at once, without the loading scene (tests, benchmarks);
// false with the reason (file, line and cause) when a table cannot be loaded completely.
bool StartGameScene(engine::Engine& engine, const GameSceneOptions& options, std::string* error);

}  // namespace game
