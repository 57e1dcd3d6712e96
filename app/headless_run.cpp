/*
 * Plays the game without a window, one frame after another, until the game time asked for is
 * reached, a replay runs out or the preparation of the game scene fails. Each pass advances the
 * engine first and then looks at the outcome: the failure, the player's joining, the object count
 * and the samples. After the loop the samples are finished before the report is built, and a
 * failure in either gives exit code 1.
 */
#include "app/headless_run.h"

#include <algorithm>
#include <iostream>
#include <vector>

#include "app/progress_line.h"
#include "app/run_common.h"
#include "app/sample_writer.h"
#include "engine/core/engine.h"
#include "engine/platform/headless_platform.h"
#include "engine/platform/replay_frames.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/world.h"
#include "game/scenes/game_scene_preparation.h"
#include "game/scenes/loading_scene_builder.h"

namespace app {

int RunHeadless(const RunSetup& setup) {
  engine::Engine& engine = setup.engine;
  game::GameSceneOptions sceneOptions = setup.sceneOptions;
  sceneOptions.waitForPreparation = true;
  // Shared with the loading that runs inside the frames; the loop below asks it after each frame
  // whether it failed.
  const std::shared_ptr<const game::GameScenePreparation> preparation =
      game::StartLoadingScene(engine, sceneOptions);
  engine::HeadlessPlatform platform;
  std::unique_ptr<SampleWriter> samples;
  if (!setup.options.samples.empty()) {
    std::string error;
    samples = SampleWriter::Open(setup.options.samples, &error);
    if (!samples) {
      std::cerr << "dartdojo: --samples " << error << '\n';
      return 1;
    }
  }
  // A session recorded in a window replays with its frames' times and screen sizes.
  engine::ReplayFrames frames(setup.replay ? setup.replay->frames
                                           : std::vector<engine::FrameTiming>());
  ProgressLine progress(stderr, setup.options.seconds);
  bool playerJoined = false;
  const auto started = std::chrono::steady_clock::now();
  size_t peakObjects = engine.world().ObjectCount();
  // Only the replay of a window session played until its window closed has no seconds: it ends
  // with its record.
  const double seconds = setup.options.seconds;
  // With seconds at 0 the first half stays false, so ReplayRanOut alone ends the loop.
  while (!(seconds > 0 && GameSecondsReached(engine, seconds, engine.clock().unscaledTime())) &&
         !ReplayRanOut(setup)) {
    platform.PollEvents();
    engine.Frame(frames.Next(engine));
    platform.Present();
    progress.Update(engine.clock().time());
    if (preparation->failed()) {
      progress.Clear();
      std::cerr << "dartdojo: " << preparation->failure() << '\n';
      return 1;
    }
    // The player joins only once the game scene is the active one, and the flag keeps later frames
    // from adding another.
    if (!playerJoined && engine.scenes().activeBuildIndex() == game::kGameSceneIndex) {
      playerJoined = true;
      AddPlayer(setup);
    }
    // Counted between frames, so objects made and destroyed within one frame do not show in the
    // peak.
    peakObjects = std::max(peakObjects, engine.world().ObjectCount());
    if (samples) samples->Update(engine);
  }
  // Wiped before the report or any last line reaches the terminal.
  progress.Clear();
  // Finish is reached only when samples were asked for; without them the pointer is null and the
  // test stops there.
  if (std::string error; samples && !samples->Finish(engine, &error)) {
    std::cerr << "dartdojo: --samples " << error << '\n';
    return 1;
  }
  const double wall =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  if (!setup.options.report.empty() && !WriteReport(setup, BuildReport(setup, wall, peakObjects))) {
    return 1;
  }
  return 0;
}

}  // namespace app
