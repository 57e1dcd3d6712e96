#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>

#include <nlohmann/json.hpp>

#include "app/heap_trim.h"
#include "app/run_setup.h"
#include "engine/audio/audio_bus.h"
#include "engine/platform/frame_figures.h"
#include "engine/platform/frame_timer.h"
#include "engine/platform/platform.h"
#include "engine/platform/replay_frames.h"
#include "engine/scene/ref.h"
#include "engine/storage/player_settings.h"

namespace engine {
class BakedArt;
class Renderer;
}  // namespace engine

namespace game {
class GameScenePreparation;
}

namespace sdk {
class AdScreen;
}

namespace app {

// The window's frames: events, the engine's frame, drawing, presenting; paused while the
// window is minimised, hidden or in the background, and held under a full-screen advert. The M and
// N keys switch the music and the effects, and the player's settings keep that and the window's
// place. At the end it writes the screenshot and the report.
class WindowLoop {
 public:
  WindowLoop(const RunSetup& setup, engine::Platform& platform, engine::Renderer& renderer,
             const engine::BakedArt& art, engine::PlayerSettings& settings);

  // Work that can wait until the first frame is on screen (the window shows at once); runs
  // once, right after it.
  void AfterFirstFrame(std::function<void()> work) { afterFirstFrame_ = std::move(work); }

  // Frames come from the caller's loop or from the browser's callback: Start() once, then
  // Step() for each frame until it gives the exit code.
  void Start();
  std::optional<int> Step();
  // The report of the run, once Step() has given the exit code of a run that reached its end.
  const nlohmann::ordered_json& report() const { return report_; }
  // The display went away: the report is written as far as the run came, without touching the
  // window. The exit code.
  int FinishWithoutDisplay();

 private:
  using SteadyClock = std::chrono::steady_clock;

  // One frame; nothing while the run goes on, else the exit code.
  std::optional<int> RunFrame();
  double NextFrameSeconds();
  // A session recorded in a window keeps each frame's time and the screen's size where it
  // changed, so that it replays as it was played.
  void RecordFrame(double seconds);
  void TakeStopSignal(int signal);
  void TakePointers(const engine::Platform::Events& events);
  void TakeSettings(const engine::Platform::Events& events);
  void ToggleBus(engine::AudioBus bus);
  void SaveSettings();
  void WarnOfFailingSaves();
  // Stops on a failed preparation; on the game scene's first frame checks the art against it
  // and lets the player in.
  std::optional<int> CheckTheStart();
  // A player at the window sees the network's adverts; the automatic player and a replay keep
  // its simulated viewer, whose timing a headless run shares.
  void LetThePlayerSeeAdverts();
  // While a full-screen advert covers the window the game is held, as an app under the ad
  // network's own screen: no frame of it runs, its sound pauses, the advert plays and is drawn.
  bool AdvertHoldsTheGame(const engine::Platform::Events& events);
  void Draw();
  void NoteFrame(SteadyClock::time_point started);
  int Finish();
  bool WriteScreenshot();
  nlohmann::ordered_json WindowFigures() const;
  double MillisecondsSinceStart() const;
  // Since the loop began, paused time included.
  double SecondsSinceStart() const;

  const RunSetup& setup_;
  engine::Engine& engine_;
  engine::Platform& platform_;
  engine::Renderer& renderer_;
  const engine::BakedArt& art_;
  engine::PlayerSettings& settings_;
  // A window dragged about moves many times a second: its place is written once it rests.
  std::optional<double> placementSaveDue_;
  std::shared_ptr<const game::GameScenePreparation> preparation_;
  engine::FrameTimer timer_;
  engine::FrameFigures figures_;
  // The replay's frames are stamped by frame and fixed step: they must be 1/60 s, with no
  // live input, at the reference screen size it was recorded at. A run asked to repeat a
  // headless one plays such frames too.
  bool replaying_ = false;
  bool fixedFrames_ = false;
  bool liveInput_ = true;
  bool overlay_ = false;
  bool quit_ = false;
  // A stop signal ended a run before its --seconds were up: it did not do what was asked.
  bool cutShort_ = false;
  engine::ReplayFrames replayFrames_;
  std::optional<glm::vec2> recordedScreen_;
  bool gameSceneSeen_ = false;
  double lastFrameMilliseconds_ = 0;
  size_t peakObjects_ = 0;
  std::optional<double> firstFrameMilliseconds_;
  std::function<void()> afterFirstFrame_;
  engine::Ref<sdk::AdScreen> adScreen_;
  std::optional<double> titleFrameMilliseconds_;
  SteadyClock::time_point started_;
  nlohmann::ordered_json report_;
  HeapTrim heapTrim_;
};

}  // namespace app
