/*
 * Prepares the game scene's data apart from the world, then builds the world from it. The data
 * comes either from one Prepare call or from repeated calls of the slices' callable, and both hand
 * a PreparedContent to Build as an untyped pointer. Errors on the way are kept in failure_, which
 * Build checks before it touches the content.
 */
#include "game/scenes/game_scene_preparation.h"

#include <exception>
#include <utility>

#include "engine/core/debug_log.h"
#include "engine/scene/world.h"
#include "engine/storage/asset_bundle.h"
#include "game/art/sound/sound_catalog.h"
#include "game/art/sound/sound_synthesis.h"
#include "game/core/asset_manager.h"

namespace game {

// What the preparation hands to the build: the opened bundle whose tables are loaded.
struct GameScenePreparation::PreparedContent {
  std::unique_ptr<engine::AssetBundle> configBundle;
  // Stays empty unless sounds are synthesised; the scene builder then falls back to silent clips.
  SoundClips sounds;
};

namespace {

// The sounds are made on two workers beside this one, while the loading bar moves.
constexpr int kSoundThreads = 2;
// Sliced, the tables are a small share of the work; the sounds fill the rest of the bar.
constexpr float kSlicedTablesShare = 0.2f;

}  // namespace

engine::SceneDefinition GameScenePreparation::Definition() {
  std::shared_ptr<GameScenePreparation> self = shared_from_this();
  return {
      "Game",
      [self](const engine::SceneDefinition::Progress& progress) { return self->Prepare(progress); },
      [self](engine::World& world, std::shared_ptr<void> prepared) {
        self->Build(world, std::move(prepared));
      },
      [self] { return self->PrepareInSlices(); }};
}

// Returns normally even when the work throws, so callers go on to set prepared_ and the outcome
// has to be read from failure_.
template <typename Work>
void GameScenePreparation::Guarded(const std::string& bundleFile, Work&& work) {
  // Whatever throws here would otherwise stay in the worker's future, which nobody reads
  // before activation: the loading scene would wait for ever. It becomes the start's failure.
  try {
    work();
  } catch (const std::exception& error) {
    failure_ = bundleFile + ": the game could not be prepared: " + error.what();
  } catch (...) {
    failure_ = bundleFile + ": the game could not be prepared: an unknown error";
  }
}

std::shared_ptr<void> GameScenePreparation::Prepare(
    const engine::SceneDefinition::Progress& progress) {
  const std::string bundleFile =
      AssetManager::StreamingBundleFile(AssetManager::kConfigBundle).string();
  std::shared_ptr<PreparedContent> content;
  Guarded(bundleFile, [&] { content = LoadContent(bundleFile, progress); });
  // Stored after the work, so a thread that sees true also sees the final failure_. Content is
  // still null here if the loading threw.
  prepared_.store(true);
  return content;
}

engine::SceneDefinition::Slices GameScenePreparation::PrepareInSlices() {
  struct Progress {
    std::shared_ptr<PreparedContent> content;
    std::unique_ptr<art::SoundSynthesis> sounds;
  };
  // Shared, so that the callable can be copied and every copy continues the same progress.
  auto state = std::make_shared<Progress>();
  return [self = shared_from_this(), state](const engine::SceneDefinition::Progress& progress)
             -> std::optional<std::shared_ptr<void>> {
    const std::string bundleFile =
        AssetManager::StreamingBundleFile(AssetManager::kConfigBundle).string();
    bool more = false;
    self->Guarded(bundleFile, [&] {
      // Missing content marks the first call, which loads the tables; each later call makes one
      // more sound.
      if (!state->content) {
        state->content = std::make_shared<PreparedContent>();
        self->LoadTables(*state->content, bundleFile);
        if (self->options_.synthesizeSounds)
          state->sounds = std::make_unique<art::SoundSynthesis>();
        more = state->sounds != nullptr;
      } else {
        more = state->sounds->MakeNext();
      }
      const float sounds = state->sounds ? state->sounds->progress() : 1;
      // With sounds at 0.5 the bar stands at 0.2 + 0.8 * 0.5 = 0.6; with none to make, the first
      // call already reports 1.
      progress(kSlicedTablesShare + (1 - kSlicedTablesShare) * sounds);
      if (!more && state->sounds) state->content->sounds = state->sounds->TakeClips();
    });
    // A failure ends the slices at once, even with sounds left to make.
    if (more && self->failure_.empty()) return std::nullopt;
    self->prepared_.store(true);
    // Moves the content out, so a further call would start again with the tables.
    return std::shared_ptr<void>(std::move(state->content));
  };
}

void GameScenePreparation::LoadTables(PreparedContent& content, const std::string& bundleFile) {
  std::string reason;
  content.configBundle = engine::AssetBundle::LoadFromFile(bundleFile, &reason);
  if (!content.configBundle) {
    failure_ = reason;  // it names the file
  } else if (!AssetManager::LoadConfigTables(*content.configBundle, bundleFile, &failure_)) {
    // Drops the bundle, so that it is non-null only when its tables were loaded completely.
    content.configBundle.reset();
  }
}

std::shared_ptr<GameScenePreparation::PreparedContent> GameScenePreparation::LoadContent(
    const std::string& bundleFile, const engine::SceneDefinition::Progress& progress) {
  auto content = std::make_shared<PreparedContent>();
  LoadTables(*content, bundleFile);
  progress(0.5f);
  if (options_.synthesizeSounds) {
    content->sounds = art::SoundCatalog::SynthesizeAll(kSoundThreads);
  }
  return content;
}

void GameScenePreparation::Build(engine::World& world, std::shared_ptr<void> prepared) {
  if (failed()) {
    engine::DebugLog::Log("the game scene is not built: " + failure_);
    return;
  }
  // The cast is unchecked: both ways of preparing must return a PreparedContent.
  auto content = std::static_pointer_cast<PreparedContent>(std::move(prepared));
  BuildGameScene(world, options_, &content->sounds);
  // Comes after the build, which adds the AssetManager that takes over the bundle.
  AssetManager::Instance().AdoptLoadedConfig(std::move(content->configBundle));
}

}  // namespace game
