#include "game/scenes/game_scene_builder.h"

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/world.h"
#include "game/core/asset_manager.h"
#include "game/core/data_cache.h"
#include "game/core/game_data.h"
#include "game/core/game_prefab.h"
#include "game/core/sound_manager.h"

namespace game {
namespace {

// Effects that can sound at once; a further one is dropped.
constexpr int kSharedEffectSources = 8;

void BuildSound(engine::World& world, engine::Transform& parent) {
  engine::GameObject& soundObject = world.CreateObject("SoundManager", &parent);
  auto& sound = soundObject.AddComponent<SoundManager>();
  for (int i = 0; i < kSharedEffectSources; ++i) {
    sound.audioSourceList.emplace_back(soundObject.AddComponent<engine::AudioSource>());
  }
  auto& music = world.CreateObject("BGM", &soundObject.transform())
                    .AddComponent<engine::AudioSource>();
  music.loop = true;
  music.volume = 0.4f;
  sound.bgmAS = music;
}

}  // namespace

void BuildGameScene(engine::World& world) {
  engine::GameObject& managers = world.CreateObject("GameManagers");
  managers.AddComponent<GameData>();
  managers.AddComponent<DataCache>();
  managers.AddComponent<AssetManager>();
  managers.AddComponent<GamePrefab>();
  BuildSound(world, managers.transform());
}

bool StartGameScene(engine::Engine& engine, const GameSceneOptions& options, std::string* error) {
  AssetManager::SetStreamingAssetsFolder(options.assetsFolder);
  engine.scenes().Register(kGameSceneIndex,
                           {"Game", nullptr, [](engine::World& world, std::shared_ptr<void>) {
                              BuildGameScene(world);
                            }});
  engine.scenes().LoadScene(kGameSceneIndex);
  return AssetManager::Instance().LoadConfigTables(error);
}

}  // namespace game
