#pragma once

#include <filesystem>
#include <string>

namespace engine {
class Engine;
class World;
}  // namespace engine

namespace game {

struct GameSceneOptions {
  // The read-only folder holding "Android/jsonconfig.ab".
  std::filesystem::path assetsFolder = "assets";
};

// The scene's build index, after the loading scene's 0.
inline constexpr int kGameSceneIndex = 1;

// Builds the game scene's managers: battle state, progress store, assets, sound, registry.
void BuildGameScene(engine::World& world);

// Registers and loads the game scene, then loads the configuration tables; false with the
// reason (file, line and cause) when a table cannot be loaded completely.
bool StartGameScene(engine::Engine& engine, const GameSceneOptions& options, std::string* error);

}  // namespace game
