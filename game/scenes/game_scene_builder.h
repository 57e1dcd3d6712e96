#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "game/scenes/ads_builder.h"

namespace engine {
class AudioClip;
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
  // Synthesises every sound and tune while the scene prepares (runs that are heard). Without
  // it the clips are silent but of the same lengths, so every run decides alike.
  bool synthesizeSounds = false;
};

// Clips made by the preparation, by the sound manager's field names; null for silent clips.
using SoundClips = std::map<std::string, std::shared_ptr<const engine::AudioClip>, std::less<>>;

// The scene's build index, after the loading scene's 0.
inline constexpr int kGameSceneIndex = 1;

// Builds the whole game scene: managers, camera, field, ninjas, monsters, HUD, tips, wheel and
// the advert object.
void BuildGameScene(engine::World& world, const GameSceneOptions& options,
                    const SoundClips* sounds = nullptr);

// Registers and loads the game scene at once, without the loading scene (tests, benchmarks);
// false with the reason (file, line and cause) when a table cannot be loaded completely.
bool StartGameScene(engine::Engine& engine, const GameSceneOptions& options, std::string* error);

}  // namespace game
