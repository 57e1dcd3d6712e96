#pragma once

#include <filesystem>

#include "game/scenes/game_scene_builder.h"

namespace game::testing {

// The game scene's options as the app passes them, from the build's assets and the shipped ad
// settings, keeping the player's store in `dataFolder`.
inline GameSceneOptions SceneOptions(const std::filesystem::path& dataFolder) {
  GameSceneOptions options;
  options.assetsFolder = std::filesystem::path(DARTDOJO_BINARY_DIR) / "assets";
  options.ads.settingsFile = std::filesystem::path(DARTDOJO_SOURCE_DIR) / "data/settings.json";
  options.ads.dataFolder = dataFolder;
  return options;
}

}  // namespace game::testing
