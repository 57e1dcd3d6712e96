// Dart Dojo: command line, headless or window, the frame loop.
#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>

#include "engine/core/debug_log.h"
#include "engine/core/engine.h"
#include "engine/platform/input_record.h"
#include "engine/platform/input_replayer.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/world.h"
#include "engine/storage/player_prefs.h"
#include "engine/storage/temp_folder.h"
#include "game/bot/auto_player.h"
#include "game/bot/run_report.h"
#include "game/scenes/game_scene_builder.h"
#include "game/scenes/game_scene_preparation.h"
#include "game/scenes/loading_scene_builder.h"
#include "sdk/ads/ad_mode.h"

namespace fs = std::filesystem;

namespace {

struct Options {
  bool headless = false;
  bool bot = false;
  double seconds = 0;
  uint64_t seed = 1;
  std::string dataDir;
  bool fresh = false;
  std::string assets;
  std::string report;
  std::string ads = "fill";
  std::string record;
  std::string replay;
};

// A replay runs with what its session was started with.
void TakeSessionOptions(const nlohmann::json& header, Options& options) {
  options.seed = header.value("seed", options.seed);
  options.seconds = header.value("seconds", options.seconds);
  options.ads = header.value("ads", options.ads);
  options.fresh = true;
  options.dataDir.clear();
}

nlohmann::json SessionHeader(const Options& options) {
  return {{"seed", options.seed}, {"seconds", options.seconds}, {"ads", options.ads}};
}

fs::path DefaultDataFolder() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
    return fs::path(xdg) / "dartdojo";
  if (const char* home = std::getenv("HOME"); home && *home) {
    return fs::path(home) / ".local" / "share" / "dartdojo";
  }
  return fs::current_path() / "dartdojo-data";
}

fs::path ExecutableFolder(const char* argv0) {
  std::error_code error;
  fs::path self = fs::read_symlink("/proc/self/exe", error);
  if (error) self = fs::absolute(argv0);
  return self.parent_path();
}

void WriteReport(const Options& options, engine::Engine& engine, double wallSeconds,
                 size_t peakObjects) {
  const nlohmann::ordered_json report =
      game::BuildRunReport(engine, {options.seed, wallSeconds, peakObjects});
  const std::string text = report.dump(2) + "\n";
  if (options.report == "-") {
    std::cout << text;
    return;
  }
  std::ofstream out(options.report);
  if (!out) {
    std::cerr << "cannot write the report to " << options.report << '\n';
    return;
  }
  out << text;
}

// The automatic player, or the replay of one, joins once the game scene is in: it stands last
// in the frame's order, where a replay puts its inputs back.
void AddPlayer(const Options& options, engine::Engine& engine,
               const std::optional<engine::InputRecord>& replay) {
  if (replay) {
    engine.world().CreateObject("AutoPlayer").AddComponent<engine::InputReplayer>(*replay);
  } else if (options.bot) {
    engine.world().CreateObject("AutoPlayer").AddComponent<game::AutoPlayer>(options.seed);
  }
}

int RunHeadless(const Options& options, engine::Engine& engine,
                const game::GameScenePreparation& preparation,
                const std::optional<engine::InputRecord>& replay) {
  bool playerJoined = false;
  const auto started = std::chrono::steady_clock::now();
  size_t peakObjects = engine.world().ObjectCount();
  // Game seconds, as the time scale allows; the real-time guard ends a run held at scale 0.
  const double realLimit = options.seconds * 10 + 60;
  while (engine.clock().time() + 1e-9 < options.seconds &&
         engine.clock().unscaledTime() < realLimit) {
    engine.Frame(engine::Engine::kHeadlessFrame);
    if (preparation.failed()) {
      std::cerr << "dartdojo: " << preparation.failure() << '\n';
      return 1;
    }
    if (!playerJoined && engine.scenes().activeBuildIndex() == game::kGameSceneIndex) {
      playerJoined = true;
      AddPlayer(options, engine, replay);
    }
    peakObjects = std::max(peakObjects, engine.world().ObjectCount());
  }
  const double wall =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  if (!options.report.empty()) WriteReport(options, engine, wall, peakObjects);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  CLI::App app{"Dart Dojo: hold to throw darts, release for skill volleys.", "dartdojo"};
  app.add_flag("--headless", options.headless, "No window and no audio device");
  app.add_flag("--bot", options.bot,
               "An automatic player that aims at monsters, buys upgrades and fires ultimates");
  app.add_option("--seconds", options.seconds, "Game seconds to run, then exit")
      ->check(CLI::NonNegativeNumber);
  app.add_option("--seed", options.seed, "Seed of the random source");
  app.add_option("--data-dir", options.dataDir, "Folder of the progress store and the log");
  app.add_flag("--fresh", options.fresh, "A new empty store in a temporary folder");
  app.add_option("--assets", options.assets, "Folder holding Android/jsonconfig.ab");
  app.add_option("--report", options.report, "A JSON summary at exit (FILE or -)");
  app.add_option("--ads", options.ads, "How the simulated ad network behaves")
      ->check(CLI::IsMember({"fill", "nofill", "flaky", "skip", "hostile"}));
  app.add_option("--record", options.record,
                 "Write the session's pointer input and clicks, with fixed-step stamps, to FILE");
  app.add_option("--replay", options.replay,
                 "Play a recorded session again, with its seed and options, on a fresh store")
      ->excludes("--bot");
  CLI11_PARSE(app, argc, argv);

  std::optional<engine::InputRecord> replay;
  if (!options.replay.empty()) {
    std::string replayError;
    replay = engine::InputRecord::Load(options.replay, &replayError);
    if (!replay) {
      std::cerr << "dartdojo: " << replayError << '\n';
      return 1;
    }
    TakeSessionOptions(replay->header, options);
  }

  if (!options.headless) {
    std::cerr << "dartdojo: the window is not available in this build yet; run with --headless\n";
    return 2;
  }

  std::optional<engine::TempFolder> fresh;
  fs::path dataFolder = options.dataDir.empty() ? DefaultDataFolder() : fs::path(options.dataDir);
  if (options.fresh) {
    fresh.emplace("dartdojo-fresh");
    if (fresh->path().empty()) {
      std::cerr << "dartdojo: cannot make a temporary data folder\n";
      return 1;
    }
    dataFolder = fresh->path();
  }
  std::error_code error;
  fs::create_directories(dataFolder, error);
  if (error) {
    std::cerr << "dartdojo: cannot create the data folder " << dataFolder.string() << ": "
              << error.message() << '\n';
    return 1;
  }
  engine::DebugLog::OpenFile(dataFolder / "dartdojo.log");

  int status = 0;
  {
    engine::Engine engine(options.seed);
    auto prefs = engine::PlayerPrefs::Open(dataFolder / "prefs.sqlite");
    if (!prefs) {
      std::cerr << "dartdojo: cannot open a progress store in " << dataFolder.string() << '\n';
      return 1;
    }
    engine.SetPrefs(std::move(prefs));

    game::GameSceneOptions sceneOptions;
    const fs::path binaryFolder = ExecutableFolder(argv[0]);
    sceneOptions.assetsFolder =
        options.assets.empty() ? binaryFolder / "assets" : fs::path(options.assets);
    sceneOptions.ads.mode = *sdk::ParseAdMode(options.ads);
    sceneOptions.ads.settingsFile = binaryFolder / "settings.json";
    sceneOptions.ads.dataFolder = dataFolder;
    // Headless runs must repeat exactly, whatever the pace of the loading thread.
    sceneOptions.waitForPreparation = options.headless;
    if (!options.record.empty()) {
      engine.StartRecording();
      engine.recording()->header = SessionHeader(options);
    }
    const std::shared_ptr<const game::GameScenePreparation> preparation =
        game::StartLoadingScene(engine, sceneOptions);
    // Without a player the run stays on the title screen.
    status = RunHeadless(options, engine, *preparation, replay);
    std::string recordError;
    if (status == 0 && engine.recording() &&
        !engine.recording()->Save(options.record, &recordError)) {
      std::cerr << "dartdojo: " << recordError << '\n';
      status = 1;
    }
  }
  engine::DebugLog::CloseFile();
  return status;
}
