// Dart Dojo: the command line, the progress store, then the game headless or in a window.
#include <chrono>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>

#include "app/app_folders.h"
#include "app/headless_run.h"
#include "app/options.h"
#include "app/run_setup.h"
#include "app/window_run.h"
#include "engine/core/debug_log.h"
#include "engine/core/engine.h"
#include "engine/platform/input_record.h"
#include "engine/storage/player_prefs.h"
#include "engine/storage/temp_folder.h"
#include "sdk/ads/ad_mode.h"

namespace fs = std::filesystem;

namespace {

std::optional<engine::InputRecord> LoadReplay(app::Options& options, bool* failed) {
  if (options.replay.empty()) return std::nullopt;
  std::string error;
  std::optional<engine::InputRecord> replay = engine::InputRecord::Load(options.replay, &error);
  if (!replay) {
    std::cerr << "dartdojo: " << error << '\n';
    *failed = true;
    return std::nullopt;
  }
  app::TakeSessionOptions(replay->header, options);
  return replay;
}

game::GameSceneOptions SceneOptions(const app::Options& options, const fs::path& binaryFolder,
                                    const fs::path& dataFolder) {
  game::GameSceneOptions scene;
  scene.assetsFolder = options.assets.empty() ? binaryFolder / "assets" : fs::path(options.assets);
  scene.ads.mode = *sdk::ParseAdMode(options.ads);
  scene.ads.settingsFile = binaryFolder / "settings.json";
  scene.ads.dataFolder = dataFolder;
  return scene;
}

// Plays with the store open; the engine and then the store go before the log closes.
int Play(const app::Options& options, const std::optional<engine::InputRecord>& replay,
         const fs::path& dataFolder, const fs::path& binaryFolder,
         std::chrono::steady_clock::time_point processStart) {
  engine::Engine engine(options.seed);
  auto prefs = engine::PlayerPrefs::Open(dataFolder / "prefs.sqlite");
  if (!prefs) {
    std::cerr << "dartdojo: cannot open a progress store in " << dataFolder.string() << '\n';
    return 1;
  }
  engine.SetPrefs(std::move(prefs));
  if (!options.record.empty()) {
    engine.StartRecording();
    engine.recording()->header = app::SessionHeader(options);
  }
  const app::RunSetup setup{
      options,     engine,       SceneOptions(options, binaryFolder, dataFolder),
      replay,      binaryFolder, dataFolder,
      processStart};
  const int status = options.headless ? app::RunHeadless(setup) : app::RunWindow(setup);
  std::string recordError;
  if (status == 0 && engine.recording() &&
      !engine.recording()->Save(options.record, &recordError)) {
    std::cerr << "dartdojo: " << recordError << '\n';
    return 1;
  }
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  const auto processStart = std::chrono::steady_clock::now();
  app::Options options;
  if (const std::optional<int> exitCode = app::ParseCommandLine(argc, argv, options)) {
    return *exitCode;
  }
  bool replayFailed = false;
  const std::optional<engine::InputRecord> replay = LoadReplay(options, &replayFailed);
  if (replayFailed) return 1;
  // Headless runs are tools: their log is always on the console.
  engine::DebugLog::SetEcho(options.headless || options.verbose);

  std::optional<engine::TempFolder> fresh;
  fs::path dataFolder =
      options.dataDir.empty() ? app::DefaultDataFolder() : fs::path(options.dataDir);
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
  const int status =
      Play(options, replay, dataFolder, app::ExecutableFolder(argv[0]), processStart);
  engine::DebugLog::CloseFile();
  return status;
}
