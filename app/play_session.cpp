#include "app/play_session.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <iostream>
#include <string>

#include "app/app_folders.h"
#include "app/headless_run.h"
#include "app/window_session.h"
#include "engine/core/debug_log.h"
#include "engine/core/engine.h"
#include "engine/platform/input_record_writer.h"
#include "engine/storage/player_prefs.h"
#include "game/bot/run_report.h"
#include "sdk/ads/ad_mode.h"

namespace fs = std::filesystem;

namespace app {
namespace {

std::optional<engine::InputRecord> LoadReplay(Options& options, bool* failed) {
  if (options.replay.empty()) return std::nullopt;
  std::string error;
  std::optional<engine::InputRecord> replay = engine::InputRecord::Load(options.replay, &error);
  if (replay) {
    error = TakeSessionOptions(replay->header, options);
    // A window session timed frame by frame ends with its record; an untimed one has only its
    // window's close, which a headless run never sees.
    if (error.empty() && options.headless && options.seconds == 0 && replay->frames.empty()) {
      error =
          "header \"seconds\" is 0: the session went on until its window closed, and its record "
          "times no frames, so it has no end to replay headless";
    }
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

// A standard stream closed by the caller would hand its number to the next file opened (the
// log), and the console's lines would land in it: each closed one is held by /dev/null. True
// when the standard output was open.
bool HoldClosedStandardStreams() {
  bool outputOpen = true;
  for (int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
    if (fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    if (fd == STDOUT_FILENO) outputOpen = false;
    const int held = open("/dev/null", fd == STDIN_FILENO ? O_RDONLY : O_WRONLY);
    if (held >= 0 && held != fd) {
      dup2(held, fd);
      close(held);
    }
  }
  return outputOpen;
}

game::GameSceneOptions SceneOptions(const Options& options, const fs::path& gameFilesFolder,
                                    const fs::path& dataFolder) {
  game::GameSceneOptions scene;
  scene.assetsFolder =
      options.assets.empty() ? gameFilesFolder / "assets" : fs::path(options.assets);
  scene.ads.mode = *sdk::ParseAdMode(options.ads);
  scene.ads.settingsFile = gameFilesFolder / "settings.json";
  scene.ads.dataFolder = dataFolder;
  return scene;
}

}  // namespace

std::unique_ptr<PlaySession> PlaySession::Create(int argc, char** argv,
                                                 SteadyClock::time_point processStart,
                                                 int* exitCode) {
  std::unique_ptr<PlaySession> session(new PlaySession());
  session->processStart_ = processStart;
  if (const std::optional<int> stop = session->Prepare(argc, argv)) {
    *exitCode = *stop;
    return nullptr;
  }
  return session;
}

std::optional<int> PlaySession::Prepare(int argc, char** argv) {
  const bool outputOpen = HoldClosedStandardStreams();
  if (const std::optional<int> exitCode = ParseCommandLine(argc, argv, options_)) {
    return *exitCode;
  }
  if (options_.report == "-" && !outputOpen) {
    // Found out now rather than after the whole run.
    std::cerr << "dartdojo: --report -: the standard output is closed, so the report cannot be "
                 "written\n";
    return kExitFailed;
  }
  bool replayFailed = false;
  replay_ = LoadReplay(options_, &replayFailed);
  if (replayFailed) return kExitFailed;
  if (!FolderExistsFor("--record", options_.record) ||
      !FolderExistsFor("--report", options_.report) ||
      !FolderExistsFor("--samples", options_.samples)) {
    return kExitFailed;
  }
  // The log's plain lines are for whoever looks into the data folder; warnings and errors
  // reach the console anyway.
  engine::DebugLog::SetEcho(options_.verbose);
  dataFolder_ = options_.dataDir.empty() ? DefaultDataFolder() : fs::path(options_.dataDir);
  if (options_.fresh) {
    fresh_.emplace("dartdojo-fresh");
    if (fresh_->path().empty()) {
      std::cerr << "dartdojo: cannot make a temporary data folder\n";
      return kExitFailed;
    }
    dataFolder_ = fresh_->path();
  }
  std::error_code error;
  fs::create_directories(dataFolder_, error);
  if (error) {
    std::cerr << "dartdojo: cannot create the data folder " << dataFolder_.string() << ": "
              << error.message() << '\n';
    return kExitFailed;
  }
  gameFilesFolder_ = GameFilesFolder(ExecutableFolder(argv[0]));
  // A --fresh store is removed at exit, so its saves need not wait for the disk.
  storeOptions_.durable = !options_.fresh;
  return std::nullopt;
}

PlaySession::~PlaySession() {
  // The window goes first, then the engine with the store, and the log closes after them.
  window_.reset();
  setup_.reset();
  engine_.reset();
  if (logOpen_) engine::DebugLog::CloseFile();
}

bool PlaySession::StartRecording() {
  if (options_.record.empty()) return true;
  // The header is written now, so a folder that cannot take it stops the run before it is
  // played; the inputs follow as they come, so a session that is killed leaves a record that
  // replays up to where it stopped, unchecked.
  std::string error;
  std::unique_ptr<engine::InputRecordWriter> writer =
      engine::InputRecordWriter::Open(options_.record, SessionHeader(options_), &error);
  if (!writer) {
    std::cerr << "dartdojo: " << error << '\n';
    return false;
  }
  engine_->StartRecording(std::move(writer));
  return true;
}

bool PlaySession::FinishRecording(const std::optional<nlohmann::ordered_json>& ending) {
  engine::InputRecordWriter* record = engine_->recording();
  if (!record) return true;
  std::string error;
  if (record->Finish(ending ? std::optional<nlohmann::json>(*ending) : std::nullopt, &error)) {
    return true;
  }
  std::cerr << "dartdojo: " << error << '\n';
  return false;
}

std::optional<int> PlaySession::Begin() {
  // Opened once the data folder is in place (the browser's is mounted after Create()).
  engine::DebugLog::OpenFile(dataFolder_ / "dartdojo.log");
  logOpen_ = true;
  engine_ = std::make_unique<engine::Engine>(options_.seed);
  // A store that cannot be used now is never replaced by a fresh one: the progress would seem
  // lost, and the next start would not look for it.
  engine::PrefsOpenResult store =
      engine::PlayerPrefs::TryOpen(dataFolder_ / "prefs.sqlite", storeOptions_);
  if (!store.prefs) {
    std::cerr << "dartdojo: " << store.message << '\n';
    return kExitFailed;
  }
  if (!store.message.empty()) engine::DebugLog::Warn(store.message);
  engine_->SetPrefs(std::move(store.prefs));
  if (!StartRecording()) return kExitFailed;
  setup_ = std::make_unique<RunSetup>(
      RunSetup{options_, *engine_, SceneOptions(options_, gameFilesFolder_, dataFolder_), replay_,
               gameFilesFolder_, dataFolder_, processStart_});
  started_ = SteadyClock::now();
  if (options_.headless) return RunHeadless(*setup_);
  window_ = WindowSession::Open(*setup_, [this] { return LoseDisplay(); });
  if (!window_) return kExitFailed;
  window_->loop().Start();
  return std::nullopt;
}

std::optional<int> PlaySession::Step() {
  const std::optional<int> status = window_->loop().Step();
  if (status == 0) windowReport_ = window_->loop().report();
  return status;
}

int PlaySession::End(int status) {
  // The window closes before the store's last save, as it always has.
  window_.reset();
  if (!engine_) return status;
  const bool saved = SaveAtTheEnd();
  std::optional<nlohmann::ordered_json> ending;
  if (status == 0) {
    const double wall = std::chrono::duration<double>(SteadyClock::now() - started_).count();
    ending = game::BuildRunReport(*engine_, {options_.seed, wall, 0});
  }
  // A run that failed keeps what it recorded, without an end: it replays up to where it stopped.
  const bool recorded = FinishRecording(ending);
  if (status != 0) return status;
  if (!saved || !recorded) return kExitFailed;
  if (replay_) return CheckReplay((*ending)["state_hash"].get<std::string>());
  return 0;
}

// False, having said why, when the store could not take all of the run's progress: a save
// that failed, or changes the store accepted but did not keep.
bool PlaySession::SaveAtTheEnd() {
  if (!engine_->prefs().Flush()) {
    std::cerr << "dartdojo: this run's progress is not saved: " << engine_->prefs().saveFailure()
              << '\n';
    return false;
  }
  if (const size_t refused = engine_->prefs().refusedChanges(); refused > 0) {
    std::cerr << "dartdojo: this run's progress is not all saved: the progress store "
              << engine_->prefs().file().string() << " refused " << refused
              << " change(s) (the first is named above)\n";
    return false;
  }
  return true;
}

int PlaySession::LoseDisplay() {
  std::cerr << "dartdojo: the display went away (the connection to its X server was lost); the "
               "run stops here\n";
  const int status = window_ ? window_->loop().FinishWithoutDisplay() : kExitFailed;
  SaveAtTheEnd();
  FinishRecording(std::nullopt);
  std::cout.flush();
  fresh_.reset();
  if (logOpen_) engine::DebugLog::CloseFile();
  logOpen_ = false;
  return status;
}

// A replay is a test of its own: it passes when it ends where its session ended.
int PlaySession::CheckReplay(const std::string& stateHash) const {
  const std::optional<std::string> recorded = replay_->endStateHash();
  if (!recorded) {
    std::cerr << "dartdojo: replayed " << options_.replay << " up to frame " << replay_->lastFrame
              << ", where it stops without an end line (its session was stopped, or the record "
                 "is older), so its end could not be checked\n";
    return 0;
  }
  if (*recorded != stateHash) {
    std::cerr << "dartdojo: " << options_.replay << ": the replay ended in state_hash " << stateHash
              << ", the recorded session in " << *recorded << '\n';
    return kExitFailed;
  }
  std::cerr << "dartdojo: the replay of " << options_.replay
            << " matched its recorded end, state_hash " << stateHash << '\n';
  return 0;
}

}  // namespace app
