#include "app/window_loop.h"

#include <algorithm>
#include <csignal>
#include <iostream>
#include <string>
#include <utility>

#include "app/run_common.h"
#include "app/screenshot_png.h"
#include "engine/audio/audio_device.h"
#include "engine/core/engine.h"
#include "engine/platform/headless_platform.h"
#include "engine/platform/input_record_writer.h"
#include "engine/platform/letterbox.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/world.h"
#include "engine/storage/player_prefs.h"
#include "game/scenes/art_check.h"
#include "game/scenes/game_scene_preparation.h"
#include "game/scenes/loading_scene_builder.h"
#include "game/ui/notice_toast.h"
#include "sdk/ads/ad_network.h"
#include "sdk/ads/ad_screen.h"

namespace app {
namespace {

// Long enough to sleep while minimised, short enough to notice a quit on a quiet queue.
constexpr double kPausedWait = 0.25;
constexpr double kPlacementRestSeconds = 1.0;

double Milliseconds(std::chrono::steady_clock::duration duration) {
  return std::chrono::duration<double, std::milli>(duration).count();
}

}  // namespace

WindowLoop::WindowLoop(const RunSetup& setup, engine::Platform& platform,
                       engine::Renderer& renderer, const engine::BakedArt& art,
                       engine::PlayerSettings& settings)
    : setup_(setup),
      engine_(setup.engine),
      platform_(platform),
      renderer_(renderer),
      art_(art),
      settings_(settings),
      replaying_(setup.replay.has_value()),
      fixedFrames_(replaying_ || setup.options.fixedFrames),
      liveInput_(!setup.replay && !setup.options.bot),
      replayFrames_(setup.replay ? setup.replay->frames : std::vector<engine::FrameTiming>()) {}

void WindowLoop::Start() {
  game::GameSceneOptions sceneOptions = setup_.sceneOptions;
  // A replay switches scenes on the step it did when recorded, and a session being recorded
  // switches where its replay will; otherwise the loading bar moves at its own pace while the
  // tables load.
  sceneOptions.waitForPreparation = fixedFrames_ || engine_.recording() != nullptr;
  preparation_ = game::StartLoadingScene(engine_, sceneOptions);
  started_ = SteadyClock::now();
  peakObjects_ = engine_.world().ObjectCount();
}

std::optional<int> WindowLoop::Step() {
  const double seconds = setup_.options.seconds;
  if (quit_ || (seconds > 0 && GameSecondsReached(engine_, seconds, SecondsSinceStart())) ||
      ReplayRanOut(setup_)) {
    return Finish();
  }
  return RunFrame();
}

std::optional<int> WindowLoop::RunFrame() {
  const SteadyClock::time_point frameStarted = SteadyClock::now();
  const engine::Platform::Events events = platform_.PollEvents();
  if (events.overlayToggled) overlay_ = !overlay_;
  TakeSettings(events);
  if (events.stopSignal != 0) TakeStopSignal(events.stopSignal);
  if (events.quitRequested || quit_) {
    quit_ = true;
    return std::nullopt;
  }
  const bool paused =
      platform_.paused() || platform_.gameAreaSize().x <= 0 || platform_.gameAreaSize().y <= 0;
  // The sound holds with the game, as a phone's app sent to the background falls silent.
  if (paused) {
    engine_.audio().SetPaused(true);
    platform_.WaitForEvents(kPausedWait);
    timer_.Reset();
    return std::nullopt;
  }
  // A replay's screen is its record's, and it had no safe insets (the desktop's are none).
  if (!fixedFrames_) {
    engine_.SetScreenSize(platform_.gameAreaSize());
    engine_.SetSafeInsets(platform_.safeInsets());
  }
  if (AdvertHoldsTheGame(events)) {
    Draw();
    NoteFrame(frameStarted);
    return std::nullopt;
  }
  engine_.audio().SetPaused(false);
  TakePointers(events);
  engine_.Frame(NextFrameSeconds());
  WarnOfFailingSaves();
  if (const std::optional<int> stop = CheckTheStart()) return stop;
  peakObjects_ = std::max(peakObjects_, engine_.world().ObjectCount());
  Draw();
  NoteFrame(frameStarted);
  return std::nullopt;
}

double WindowLoop::NextFrameSeconds() {
  const double measured = timer_.Tick(platform_.Now());
  if (replaying_) return replayFrames_.Next(engine_);
  if (fixedFrames_) return engine::HeadlessPlatform::kFrameSeconds;
  RecordFrame(measured);
  return measured;
}

void WindowLoop::RecordFrame(double seconds) {
  engine::InputRecordWriter* record = engine_.recording();
  if (!record) return;
  engine::FrameTiming timing{engine_.clock().frameCount(), engine_.clock().fixedStepCount(),
                             seconds, std::nullopt};
  if (recordedScreen_ != engine_.screenSize()) {
    recordedScreen_ = engine_.screenSize();
    timing.screen = recordedScreen_;
  }
  record->Add(timing);
}

// A run played until its window closes ends on a signal as on a close; one asked to play
// --seconds was stopped short of them.
void WindowLoop::TakeStopSignal(int signal) {
  quit_ = true;
  if (setup_.options.seconds <= 0) return;
  cutShort_ = true;
  std::cerr << "dartdojo: stopped by " << (signal == SIGINT ? "SIGINT" : "SIGTERM") << " after "
            << engine_.clock().time() << " of its " << setup_.options.seconds
            << " game seconds; the report holds the run so far\n";
}

// The automatic player and a replay own the pointer; a hand on the mouse would fight them.
void WindowLoop::TakePointers(const engine::Platform::Events& events) {
  if (!liveInput_) return;
  for (const engine::PointerEvent& pointer : events.pointers) engine_.PushPointer(pointer);
}

void WindowLoop::TakeSettings(const engine::Platform::Events& events) {
  if (events.musicToggled) ToggleBus(engine::AudioBus::kMusic);
  if (events.effectsToggled) ToggleBus(engine::AudioBus::kEffects);
  const double now = platform_.Now();
  // Each change pushes the write back: moves at 5.0 s and 5.4 s leave one write due, on the first
  // frame at or after 6.4 s.
  if (events.placementChanged) {
    settings_.NotePlacement(platform_.placement());
    placementSaveDue_ = now + kPlacementRestSeconds;
  }
  if (placementSaveDue_ && now >= *placementSaveDue_) {
    placementSaveDue_.reset();
    SaveSettings();
  }
}

// The gain is read after the toggle, so the bus gets its new state. The choice is saved at once,
// without the rest that a placement waits for.
void WindowLoop::ToggleBus(engine::AudioBus bus) {
  const bool on = settings_.Toggle(bus);
  engine_.SetBusVolume(bus, settings_.BusGain(bus));
  SaveSettings();
  if (game::NoticeToast* toast = game::NoticeToast::InstanceOrNull()) {
    toast->Show(game::NoticeToast::SoundSwitchLine(bus == engine::AudioBus::kMusic, on));
  }
}

std::optional<int> WindowLoop::CheckTheStart() {
  if (preparation_->failed()) {
    std::cerr << "dartdojo: " << preparation_->failure() << '\n';
    return 1;
  }
  if (gameSceneSeen_ || engine_.scenes().activeBuildIndex() != game::kGameSceneIndex) {
    return std::nullopt;
  }
  gameSceneSeen_ = true;
  if (const std::string missing = game::MissingArtName(engine_.world(), art_); !missing.empty()) {
    std::cerr << "dartdojo: the baked art lacks " << missing << '\n';
    return 1;
  }
  AddPlayer(setup_);
  LetThePlayerSeeAdverts();
  return std::nullopt;
}

void WindowLoop::LetThePlayerSeeAdverts() {
  if (!liveInput_) return;
  if (sdk::AdNetwork* network = engine_.world().FindObjectOfType<sdk::AdNetwork>()) {
    adScreen_ = sdk::AdScreen::Attach(*network);
  }
}

bool WindowLoop::AdvertHoldsTheGame(const engine::Platform::Events& events) {
  sdk::AdScreen* screen = adScreen_.Get();
  if (!screen || !screen->covering()) return false;
  // The advert's seconds are the window's real ones; the game's clock is not fed, so it stands
  // still, time scale untouched.
  screen->TakeFrame(timer_.Tick(platform_.Now()), events.pointers);
  // A finger lifted meanwhile still ends a press the game took before the advert came up (the
  // level's end brings its interstitial while the field may be held); a release of a pointer
  // that is not down changes nothing.
  for (const engine::PointerEvent& pointer : events.pointers) {
    if (pointer.kind == engine::PointerEvent::Kind::Up) engine_.PushPointer(pointer);
  }
  engine_.audio().SetPaused(true);
  return true;
}

// A screen of its own size (a replay's, or the reference the automatic player keeps) is drawn in
// its shape, centred in the game area.
void WindowLoop::Draw() {
  renderer_.SetOverlay(overlay_, lastFrameMilliseconds_);
  const glm::ivec2 area = platform_.gameAreaSize();
  const glm::ivec2 size = engine::Letterbox::FitShape(area, engine_.screenSize());
  renderer_.Render(engine_, platform_.drawableSize(),
                   platform_.gameAreaOrigin() + (area - size) / 2, size);
}

// The frame's cost runs up to just before presenting; with a report the GPU's share is waited
// for, so that the figure leaves out only the wait for the display.
void WindowLoop::NoteFrame(SteadyClock::time_point started) {
  const bool measuring = !setup_.options.report.empty();
  if (measuring) platform_.FinishDrawing();
  lastFrameMilliseconds_ = Milliseconds(SteadyClock::now() - started);
  if (measuring) figures_.AddFrame(lastFrameMilliseconds_, renderer_.stats().drawCalls);
  platform_.Present();
  heapTrim_.AfterFrame(SteadyClock::now());
  if (!firstFrameMilliseconds_) {
    firstFrameMilliseconds_ = MillisecondsSinceStart();
    if (afterFirstFrame_) std::exchange(afterFirstFrame_, nullptr)();
  }
  if (gameSceneSeen_ && !titleFrameMilliseconds_) {
    titleFrameMilliseconds_ = MillisecondsSinceStart();
  }
}

// The console has the reason already; the player, who may not look there, gets the notice.
void WindowLoop::WarnOfFailingSaves() {
  if (!engine_.prefs().TakeSaveFailureNotice()) return;
  if (game::NoticeToast* toast = game::NoticeToast::InstanceOrNull()) {
    toast->Show(game::NoticeToast::SaveFailingLine(), game::NoticeToast::kWarningSeconds);
  }
}

void WindowLoop::SaveSettings() {
  if (const std::string error = settings_.SaveIfChanged(); !error.empty()) {
    std::cerr << "dartdojo: " << error << '\n';
  }
}

int WindowLoop::Finish() {
  SaveSettings();
  const double wall = std::chrono::duration<double>(SteadyClock::now() - started_).count();
  if (!setup_.options.screenshot.empty() && !WriteScreenshot()) return 1;
  report_ = BuildReport(setup_, wall, peakObjects_, WindowFigures());
  if (!setup_.options.report.empty() && !WriteReport(setup_, report_)) return 1;
  return cutShort_ ? kExitFailed : 0;
}

int WindowLoop::FinishWithoutDisplay() {
  SaveSettings();
  const double wall = std::chrono::duration<double>(SteadyClock::now() - started_).count();
  report_ = BuildReport(setup_, wall, peakObjects_, WindowFigures());
  if (!setup_.options.report.empty()) static_cast<void>(WriteReport(setup_, report_));
  return kExitFailed;
}

// What was presented is gone from the back buffer: the scene, unchanged since, is drawn once
// more and read back.
bool WindowLoop::WriteScreenshot() {
  std::string error;
  if (!platform_.paused() && platform_.gameAreaSize().x > 0) Draw();
  if (!WriteScreenshotPng(renderer_.ReadPixels(), setup_.options.screenshot, &error)) {
    std::cerr << "dartdojo: " << error << '\n';
    return false;
  }
  return true;
}

// A time that was not reached becomes null: a run closed during loading has no title_frame_ms. The
// percentiles and the mean rest on frames that NoteFrame() adds when a report file was asked for.
nlohmann::ordered_json WindowLoop::WindowFigures() const {
  const auto orNull = [](const std::optional<double>& value) -> nlohmann::ordered_json {
    return value ? nlohmann::ordered_json(*value) : nlohmann::ordered_json();
  };
  nlohmann::ordered_json figures;
  figures["frame_ms_p50"] = figures_.FramePercentile(50);
  figures["frame_ms_p95"] = figures_.FramePercentile(95);
  figures["frame_ms_p99"] = figures_.FramePercentile(99);
  figures["draw_calls_mean"] = figures_.MeanDrawCalls();
  figures["first_frame_ms"] = orNull(firstFrameMilliseconds_);
  figures["title_frame_ms"] = orNull(titleFrameMilliseconds_);
  figures["peak_rss_mb"] = orNull(engine::FrameFigures::PeakResidentMegabytes());
  return figures;
}

double WindowLoop::SecondsSinceStart() const {
  return std::chrono::duration<double>(SteadyClock::now() - started_).count();
}

// Counts from the process's start, unlike SecondsSinceStart(), so it takes in the work done before
// Start().
double WindowLoop::MillisecondsSinceStart() const {
  return Milliseconds(SteadyClock::now() - setup_.processStart);
}

}  // namespace app
