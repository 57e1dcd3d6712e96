#pragma once

#include <filesystem>
#include <string>

#include "engine/core/engine.h"
#include "engine/scene/world.h"
#include "engine/storage/player_prefs.h"
#include "game/bot/auto_player.h"
#include "game/core/game_manager.h"
#include "game/scenes/game_scene_builder.h"

namespace bench {

// The battle the benchmarks measure: the game scene with the automatic player on a busy field
// (the run starts at `level`, 10 unless asked; 25 is a field carpeted with slices and debris),
// 20 seconds in. False with the reason when the scene fails.
inline bool StartBusyBattle(engine::Engine& engine, const std::filesystem::path& dataFolder,
                            std::string* error, int level = 10) {
  namespace fs = std::filesystem;
  engine.prefs().SetInt("level", level - 1);
  // The rewards of the bosses already passed are taken, so the bot does not sit on their page
  // (its video holds it there for seconds): the frames measured are the battle's.
  for (int wave = 1; wave < level; ++wave) {
    engine.prefs().SetInt("boss_reward_" + std::to_string(wave), 1);
  }
  game::GameSceneOptions options;
  options.assetsFolder = fs::path(DARTDOJO_BENCH_BINARY_DIR) / "assets";
  options.ads.settingsFile = fs::path(DARTDOJO_BENCH_BINARY_DIR) / "settings.json";
  options.ads.dataFolder = dataFolder;
  if (!game::StartGameScene(engine, options, error)) return false;
  game::GameManager::Instance().StartGame();
  engine.world().CreateObject("AutoPlayer").AddComponent<game::AutoPlayer>();
  engine.Advance(20);
  return true;
}

// Objects active in the hierarchy, the field's busyness.
inline size_t ActiveObjects(const engine::World& world) {
  size_t active = 0;
  for (const auto& object : world.objects()) active += object->activeInHierarchy();
  return active;
}

}  // namespace bench
