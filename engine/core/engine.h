#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/audio/audio_bus.h"
#include "engine/core/growth_count.h"
#include "engine/core/random.h"
#include "engine/platform/pointer_event.h"
#include "engine/scene/in_play_index.h"
#include "engine/time/clock.h"
#include "engine/ui/rect_offset.h"

namespace engine {

class AudioDevice;
class Camera;
class Canvas;
class EventSystem;
class GameObject;
class InputRecordWriter;
class LineRenderer;
class MeshRenderer;
class ParticleSystem;
class PlayerPrefs;
class PhysicsWorld;
class Scheduler;
class SceneManager;
class TrailRenderer;
class TweenManager;
class World;

// The engine's services and its frame. Exactly one engine runs at a time; Current() reaches it.
class Engine {
 public:
  static constexpr double kHeadlessFrame = 1.0 / 60.0;

  explicit Engine(uint64_t seed = 1);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine& Current();
  static Engine* CurrentOrNull();

  // One frame of `realSeconds` of real time, in the documented order.
  void Frame(double realSeconds);
  // Headless frames of 1/60 s until `realSeconds` of real time have passed.
  void Advance(double realSeconds);
  // Headless frames until `steps` more fixed steps have run.
  void RunFixedSteps(uint64_t steps);

  // Pointer input for the next frame's UI pass, in window pixels.
  void PushPointer(const PointerEvent& event);
  // Writes every pointer event and every click made by code from now on to `writer`, for a later
  // replay; each frame's lines are handed to it at the frame's end.
  void StartRecording(std::unique_ptr<InputRecordWriter> writer);
  // The session's record being written, or null when not recording.
  InputRecordWriter* recording() { return recording_.get(); }
  // Notes a click that code made on the button `buttonPath` (the UI's buttons report it).
  void NoteClick(std::string buttonPath);
  // An input that has no control of its own: delivered by name, and recorded like a click.
  void SendInputMessage(GameObject& target, const std::string& method, const std::string& argument);
  // The rendering quality the game asks for (0 lowest .. 5 highest); the drawing backend
  // decides what each level costs.
  int qualityLevel() const { return qualityLevel_; }
  void SetQualityLevel(int level) { qualityLevel_ = level < 0 ? 0 : (level > 5 ? 5 : level); }
  glm::vec2 screenSize() const { return screenSize_; }
  void SetScreenSize(glm::vec2 size) { screenSize_ = size; }
  // The screen's edges, in its pixels, that a notch, rounded corners or a home indicator take:
  // screen canvases keep their widgets inside them. None headless, on the desktop and in replays.
  RectOffset safeInsets() const { return safeInsets_; }
  void SetSafeInsets(RectOffset insets) { safeInsets_ = insets; }

  Clock& clock() { return clock_; }
  Random& random() { return random_; }
  Scheduler& scheduler() { return *scheduler_; }
  TweenManager& tweens() { return *tweens_; }
  PhysicsWorld& physics() { return *physics_; }
  InPlayIndex<Camera>& cameras() { return cameras_; }
  InPlayIndex<Canvas>& canvases() { return canvases_; }
  // What the drawing backend walks each frame, so it never searches every component.
  InPlayIndex<MeshRenderer>& meshRenderers() { return meshRenderers_; }
  InPlayIndex<ParticleSystem>& particleSystems() { return particleSystems_; }
  InPlayIndex<TrailRenderer>& trailRenderers() { return trailRenderers_; }
  InPlayIndex<LineRenderer>& lineRenderers() { return lineRenderers_; }
  World& world() { return *world_; }
  // How often the lists and pools kept across frames took more room (see GrowthCount): a frame
  // in which it moves met a new peak of the field.
  uint64_t growthCount() const;
  // The same without each component's own list of routines: the lists the whole field shares,
  // which grow in large steps, the game's object pools among them.
  uint64_t sharedGrowthCount() const;
  // Where the game counts its own pools' growth.
  GrowthCount& growth() { return growth_; }
  EventSystem& events() { return *events_; }
  SceneManager& scenes() { return *scenes_; }
  // The progress store; an in-memory one until the app opens the player's file.
  PlayerPrefs& prefs() { return *prefs_; }
  void SetPrefs(std::unique_ptr<PlayerPrefs> prefs);
  // The null device until the app opens a real one.
  AudioDevice& audio() { return *audio_; }
  // Kept across device changes: a device opened later starts at the player's volumes.
  void SetAudioDevice(std::unique_ptr<AudioDevice> device);
  void SetBusVolume(AudioBus bus, float volume);
  float busVolume(AudioBus bus) const { return busVolumes_[BusIndex(bus)]; }

 private:
  Clock clock_;
  Random random_;
  glm::vec2 screenSize_{1080, 1920};
  RectOffset safeInsets_;
  int qualityLevel_ = 5;
  std::vector<PointerEvent> pointerEvents_;
  std::vector<PointerEvent> pointerBatch_;
  std::unique_ptr<InputRecordWriter> recording_;
  // Declared so that the world goes first: its components still reach the others as they go.
  std::unique_ptr<PlayerPrefs> prefs_;
  std::unique_ptr<AudioDevice> audio_;
  std::array<float, kAudioBusCount> busVolumes_{1.0f, 1.0f};
  std::unique_ptr<Scheduler> scheduler_;
  std::unique_ptr<TweenManager> tweens_;
  std::unique_ptr<PhysicsWorld> physics_;
  InPlayIndex<Camera> cameras_;
  InPlayIndex<Canvas> canvases_;
  InPlayIndex<MeshRenderer> meshRenderers_;
  InPlayIndex<ParticleSystem> particleSystems_;
  InPlayIndex<TrailRenderer> trailRenderers_;
  InPlayIndex<LineRenderer> lineRenderers_;
  std::unique_ptr<World> world_;
  std::unique_ptr<EventSystem> events_;
  GrowthCount growth_;
  std::unique_ptr<SceneManager> scenes_;
};

}  // namespace engine
