#pragma once

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>

#include <nlohmann/json.hpp>

#include "app/options.h"
#include "app/run_setup.h"
#include "engine/platform/input_record.h"
#include "engine/storage/prefs_options.h"
#include "engine/storage/temp_folder.h"

namespace engine {
class Engine;
}

namespace app {

class WindowSession;

// One run of the game from its command line to its exit code, held on the heap so that it can
// be played by a loop of ours or by the browser's frame callback once main() has returned:
// Create() reads the command line and makes the data folder, Begin() opens the store and the
// window (or plays the headless run), Step() plays a window frame, End() saves and checks.
class PlaySession {
 public:
  using SteadyClock = std::chrono::steady_clock;

  // Null with the exit code when the run stops before it begins (bad input, --help).
  static std::unique_ptr<PlaySession> Create(int argc, char** argv,
                                             SteadyClock::time_point processStart, int* exitCode);
  // Closes the log last.
  ~PlaySession();
  PlaySession(const PlaySession&) = delete;
  PlaySession& operator=(const PlaySession&) = delete;

  const Options& options() const { return options_; }
  const std::filesystem::path& dataFolder() const { return dataFolder_; }
  // Changes how the store will save (before Begin()).
  engine::PrefsOptions& storeOptions() { return storeOptions_; }
  // The automatic player's window frames as headless ones (before Begin()), so that its run ends
  // in the state the same headless run ends in.
  void PlayBotFramesAsHeadless() { options_.fixedFrames = options_.bot; }

  // Opens the store and then the window; a headless run is played whole here. Nothing while
  // window frames are to come, else the run's status.
  std::optional<int> Begin();
  // One window frame; nothing while the run goes on, else its status.
  std::optional<int> Step();
  // Saves what is unsaved and writes the record, given the run's status; the exit code.
  int End(int status);

  // While the store is open: the engine, for reading the game's state.
  engine::Engine* engine() { return engine_.get(); }
  // The report of a window run that reached its end; null before.
  const nlohmann::ordered_json* windowReport() const {
    return windowReport_ ? &*windowReport_ : nullptr;
  }

 private:
  PlaySession() = default;
  std::optional<int> Prepare(int argc, char** argv);
  bool StartRecording();
  // Hands the record its last lines and, for a run that reached its end, the end line.
  bool FinishRecording(const std::optional<nlohmann::ordered_json>& ending);
  int CheckReplay(const std::string& stateHash) const;
  // The display went away under the window: the report and the progress are kept, nothing of
  // the window is touched, and the exit code is given for the process's end.
  int LoseDisplay();
  bool SaveAtTheEnd();

  SteadyClock::time_point processStart_;
  Options options_;
  std::optional<engine::InputRecord> replay_;
  std::optional<engine::TempFolder> fresh_;
  std::filesystem::path dataFolder_;
  std::filesystem::path gameFilesFolder_;
  engine::PrefsOptions storeOptions_;
  std::unique_ptr<engine::Engine> engine_;
  std::unique_ptr<RunSetup> setup_;
  std::unique_ptr<WindowSession> window_;
  SteadyClock::time_point started_;
  std::optional<nlohmann::ordered_json> windowReport_;
  bool logOpen_ = false;
};

}  // namespace app
