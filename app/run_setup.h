#pragma once

#include <chrono>
#include <filesystem>
#include <optional>

#include "app/options.h"
#include "engine/platform/input_record.h"
#include "game/scenes/game_scene_builder.h"

namespace engine {
class Engine;
}

namespace app {

// What either run (headless or in the window) starts from.
struct RunSetup {
  const Options& options;
  engine::Engine& engine;
  game::GameSceneOptions sceneOptions;
  const std::optional<engine::InputRecord>& replay;
  // assets/ and settings.json: beside the binary, or in the installed share/dartdojo.
  std::filesystem::path gameFilesFolder;
  // Where the player's progress and settings live.
  std::filesystem::path dataFolder;
  std::chrono::steady_clock::time_point processStart;
};

}  // namespace app
