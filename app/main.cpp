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
#include "game/bot/run_report.h"
#include "sdk/ads/ad_mode.h"

namespace fs = std::filesystem;

namespace {

using SteadyClock = std::chrono::steady_clock;

std::optional<engine::InputRecord> LoadReplay(app::Options& options, bool* failed) {
  if (options.replay.empty()) return std::nullopt;
  std::string error;
  std::optional<engine::InputRecord> replay = engine::InputRecord::Load(options.replay, &error);
  if (replay) {
    error = app::TakeSessionOptions(replay->header, options);
    if (!error.empty()) error = options.replay + ":1: " + error;
  }
  if (!error.empty()) {
    std::cerr << "dartdojo: " << error << '\n';
    *failed = true;
    return std::nullopt;
  }
  return replay;
}

// A file the run writes at its end goes into a folder that must exist now: finding out after
// a long session that its record has nowhere to go would lose it.
bool FolderExistsFor(const char* option, const std::string& file) {
  if (file.empty() || file == "-") return true;
  const fs::path folder = fs::path(file).parent_path();
  std::error_code error;
  if (folder.empty() || fs::is_directory(folder, error)) return true;
  std::cerr << "dartdojo: " << option << ' ' << file << ": the folder " << folder.string()
            << " does not exist\n";
  return false;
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

// A replay is a test of its own: it passes when it ends where its session ended.
int CheckReplay(const app::Options& options, const engine::InputRecord& replay,
                const std::string& stateHash) {
  const std::optional<std::string> recorded = replay.endStateHash();
  if (!recorded) {
    std::cerr << "dartdojo: replayed " << options.replay
              << ", which has no end line (an older record, or its session was stopped), so "
                 "its end could not be checked\n";
    return 0;
  }
  if (*recorded != stateHash) {
    std::cerr << "dartdojo: " << options.replay << ": the replay ended in state_hash " << stateHash
              << ", the recorded session in " << *recorded << '\n';
    return app::kExitFailed;
  }
  std::cerr << "dartdojo: the replay of " << options.replay
            << " matched its recorded end, state_hash " << stateHash << '\n';
  return 0;
}

bool StartRecording(const app::Options& options, engine::Engine& engine) {
  if (options.record.empty()) return true;
  engine.StartRecording();
  engine.recording()->header = app::SessionHeader(options);
  // Written now, so a folder that cannot take it stops the run before it is played; a session
  // that is stopped leaves a record without an end, which replays unchecked.
  std::string error;
  if (engine.recording()->Save(options.record, &error)) return true;
  std::cerr << "dartdojo: " << error << '\n';
  return false;
}

// Plays with the store open; the engine and then the store go before the log closes.
int Play(const app::Options& options, const std::optional<engine::InputRecord>& replay,
         const fs::path& dataFolder, const fs::path& binaryFolder,
         SteadyClock::time_point processStart) {
  engine::Engine engine(options.seed);
  // A store that cannot be used now is never replaced by a fresh one: the progress would seem
  // lost, and the next start would not look for it.
  // A --fresh store is removed at exit, so its saves need not wait for the disk.
  engine::PrefsOptions storeOptions;
  storeOptions.durable = !options.fresh;
  engine::PrefsOpenResult store =
      engine::PlayerPrefs::TryOpen(dataFolder / "prefs.sqlite", storeOptions);
  if (!store.prefs) {
    std::cerr << "dartdojo: " << store.message << '\n';
    return app::kExitFailed;
  }
  if (!store.message.empty()) engine::DebugLog::Warn(store.message);
  engine.SetPrefs(std::move(store.prefs));
  if (!StartRecording(options, engine)) return app::kExitFailed;
  const app::RunSetup setup{
      options,     engine,       SceneOptions(options, binaryFolder, dataFolder),
      replay,      binaryFolder, dataFolder,
      processStart};
  const auto started = SteadyClock::now();
  const int status = options.headless ? app::RunHeadless(setup) : app::RunWindow(setup);
  if (!engine.prefs().Flush()) {
    std::cerr << "dartdojo: this run's progress is not saved: " << engine.prefs().saveFailure()
              << '\n';
    return app::kExitFailed;
  }
  if (status != 0) return status;
  const double wall = std::chrono::duration<double>(SteadyClock::now() - started).count();
  const nlohmann::ordered_json ending = game::BuildRunReport(engine, {options.seed, wall, 0});
  if (engine::InputRecord* record = engine.recording()) {
    record->ending = ending;
    std::string error;
    if (!record->Save(options.record, &error)) {
      std::cerr << "dartdojo: " << error << '\n';
      return app::kExitFailed;
    }
  }
  if (replay) return CheckReplay(options, *replay, ending["state_hash"].get<std::string>());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const auto processStart = SteadyClock::now();
  app::Options options;
  if (const std::optional<int> exitCode = app::ParseCommandLine(argc, argv, options)) {
    return *exitCode;
  }
  bool replayFailed = false;
  const std::optional<engine::InputRecord> replay = LoadReplay(options, &replayFailed);
  if (replayFailed) return app::kExitFailed;
  if (!FolderExistsFor("--record", options.record) ||
      !FolderExistsFor("--report", options.report)) {
    return app::kExitFailed;
  }
  // The log's plain lines are for whoever looks into the data folder; warnings and errors
  // reach the console anyway.
  engine::DebugLog::SetEcho(options.verbose);

  std::optional<engine::TempFolder> fresh;
  fs::path dataFolder =
      options.dataDir.empty() ? app::DefaultDataFolder() : fs::path(options.dataDir);
  if (options.fresh) {
    fresh.emplace("dartdojo-fresh");
    if (fresh->path().empty()) {
      std::cerr << "dartdojo: cannot make a temporary data folder\n";
      return app::kExitFailed;
    }
    dataFolder = fresh->path();
  }
  std::error_code error;
  fs::create_directories(dataFolder, error);
  if (error) {
    std::cerr << "dartdojo: cannot create the data folder " << dataFolder.string() << ": "
              << error.message() << '\n';
    return app::kExitFailed;
  }
  engine::DebugLog::OpenFile(dataFolder / "dartdojo.log");
  const int status =
      Play(options, replay, dataFolder, app::ExecutableFolder(argv[0]), processStart);
  engine::DebugLog::CloseFile();
  return status;
}
