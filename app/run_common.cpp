/*
 * Puts a player into the game scene, tells when a run is over, and builds and writes its report.
 * The two end checks change nothing, so a loop can ask them before each frame.
 */
#include "app/run_common.h"

#include <iostream>

#include "app/whole_file.h"
#include "engine/core/engine.h"
#include "engine/platform/input_replayer.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "game/bot/auto_player.h"
#include "game/bot/run_report.h"
#include "sdk/ads/ad_network.h"

namespace app {

void AddPlayer(const RunSetup& setup) {
  engine::World& world = setup.engine.world();
  if (setup.replay) {
    if (setup.replay->header.value("viewer", "") == kPlayerViewer) {
      if (auto* network = world.FindObjectOfType<sdk::AdNetwork>()) {
        network->viewer = sdk::AdViewer::player;
      }
    }
    world.CreateObject("AutoPlayer").AddComponent<engine::InputReplayer>(*setup.replay);
  } else if (setup.options.bot) {
    world.CreateObject("AutoPlayer")
        .AddComponent<game::AutoPlayer>(setup.options.seed, setup.options.botStyle);
  }
}

bool GameSecondsReached(engine::Engine& engine, double seconds, double realSeconds) {
  // For 30 game seconds the guard is 30 * 10 + 60 = 360 real seconds. The 1e-9 below absorbs
  // rounding when summed frame times land just under the target.
  const double realLimit = seconds * 10 + 60;
  return engine.clock().time() + 1e-9 >= seconds || realSeconds >= realLimit;
}

bool ReplayRanOut(const RunSetup& setup) {
  const std::optional<engine::InputRecord>& replay = setup.replay;
  // A record that has an ending and no frame timings is not stopped here. The count must pass
  // lastFrame, not just reach it: with lastFrame 100, the answer turns true at 101.
  return replay && (!replay->ending || !replay->frames.empty()) &&
         setup.engine.clock().frameCount() > replay->lastFrame;
}

nlohmann::ordered_json BuildReport(const RunSetup& setup, double wallSeconds, size_t peakObjects,
                                   const nlohmann::ordered_json& extra) {
  nlohmann::ordered_json report =
      game::BuildRunReport(setup.engine, {setup.options.seed, wallSeconds, peakObjects});
  // An extra key that the game's report already has replaces its value.
  for (const auto& [key, value] : extra.items()) report[key] = value;
  return report;
}

bool WriteReport(const RunSetup& setup, const nlohmann::ordered_json& report) {
  const std::string text = report.dump(2) + "\n";
  const std::string& target = setup.options.report;
  if (target == "-") {
    std::cout << text << std::flush;
    // Tested after the flush, so that a refused write already shows in the stream's state.
    if (std::cout) return true;
    std::cerr << "dartdojo: cannot write the report to the standard output\n";
    return false;
  }
  std::string error;
  if (WriteWholeFile(target, text, &error)) return true;
  std::cerr << "dartdojo: cannot write the report to " << error << '\n';
  return false;
}

}  // namespace app
