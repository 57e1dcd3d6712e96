#pragma once

#include <atomic>
#include <memory>
#include <string>

#include "engine/scene/scene_manager.h"
#include "game/scenes/game_scene_builder.h"

namespace engine {
class AssetBundle;
class World;
}  // namespace engine

namespace game {

// The game scene's way in: the preparation opens the configuration bundle and loads its tables
// (it may run on the scene manager's worker thread), the build hands them to the scene's asset
// manager. A broken table, or anything that throws while preparing, stops the start: the scene
// is then never built, and failure() names the file (and line) for whoever started it.
class GameScenePreparation : public std::enable_shared_from_this<GameScenePreparation> {
 public:
  explicit GameScenePreparation(GameSceneOptions options) : options_(std::move(options)) {}

  // The scene as the scene manager registers it; the definition keeps this object alive.
  engine::SceneDefinition Definition();

  // Whether the preparation has ended, and how; safe to ask from the main thread at any time.
  bool prepared() const { return prepared_.load(); }
  bool failed() const { return prepared() && !failure_.empty(); }
  // The reasons, one a line, once failed() is true; empty otherwise.
  std::string failure() const { return failed() ? failure_ : std::string(); }

 private:
  struct PreparedContent;

  // Never throws: every failure, an exception included, ends up in failure().
  std::shared_ptr<void> Prepare(const engine::SceneDefinition::Progress& progress);
  // The same in slices, for a build without worker threads: the tables first, then the sounds a
  // slice at a time.
  engine::SceneDefinition::Slices PrepareInSlices();
  // Runs `work`, turning whatever it throws into the start's failure.
  template <typename Work>
  void Guarded(const std::string& bundleFile, Work&& work);
  void LoadTables(PreparedContent& content, const std::string& bundleFile);
  std::shared_ptr<PreparedContent> LoadContent(const std::string& bundleFile,
                                               const engine::SceneDefinition::Progress& progress);
  void Build(engine::World& world, std::shared_ptr<void> prepared);

  GameSceneOptions options_;
  // Written by the preparation before prepared_ is set, read only after.
  std::string failure_;
  std::atomic<bool> prepared_{false};
};

}  // namespace game
