/*
 * Builds the engine's services, tears them down in a set order and drives them through each frame.
 * A frame runs the fixed steps that are due, passes the queued pointer events to the UI, then
 * updates scripts, routines, tweens and scenes before it flushes destroys and closes the frame for
 * the progress store and the input record. Advance and RunFixedSteps only repeat Frame at a fixed
 * length.
 */
#include "engine/core/engine.h"

#include "engine/audio/audio_device.h"
#include "engine/core/check.h"
#include "engine/physics/physics_world.h"
#include "engine/platform/input_record_writer.h"
#include "engine/scene/game_object.h"
#include "engine/scene/object_path.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/world.h"
#include "engine/storage/player_prefs.h"
#include "engine/time/scheduler.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/event_system.h"

namespace engine {
namespace {
Engine* current = nullptr;
}

Engine::Engine(uint64_t seed) : random_(seed) {
  Check(current == nullptr, "only one engine runs at a time");
  // Set before the services are built, since code they run may call Current() already, as a
  // Collider does in its constructor.
  current = this;
  prefs_ = PlayerPrefs::OpenInMemory();
  audio_ = std::make_unique<NullAudioDevice>();
  scheduler_ = std::make_unique<Scheduler>(clock_);
  tweens_ = std::make_unique<TweenManager>();
  physics_ = std::make_unique<PhysicsWorld>();
  world_ = std::make_unique<World>(*this);
  events_ = std::make_unique<EventSystem>(*world_);
  scenes_ = std::make_unique<SceneManager>(*world_);
}

uint64_t Engine::growthCount() const {
  return sharedGrowthCount() + scheduler_->ownerListGrowth().count();
}

uint64_t Engine::sharedGrowthCount() const {
  return growth_.count() + scheduler_->growthCount() + tweens_->growthCount() +
         physics_->growthCount() + world_->objectPool()->slabCount();
}

Engine::~Engine() {
  scenes_.reset();
  events_.reset();
  // Colliders unregister from the physics world in their destructors, so the objects must go while
  // physics_ still exists.
  world_.reset();
  physics_.reset();
  tweens_.reset();
  scheduler_.reset();
  audio_.reset();
  prefs_.reset();
  current = nullptr;
}

void Engine::SetPrefs(std::unique_ptr<PlayerPrefs> prefs) {
  Check(prefs != nullptr, "the engine needs a progress store");
  prefs_ = std::move(prefs);
}

void Engine::SetAudioDevice(std::unique_ptr<AudioDevice> device) {
  Check(device != nullptr, "the engine needs an audio device");
  audio_ = std::move(device);
  for (AudioBus bus : kAudioBuses) audio_->SetBusVolume(bus, busVolume(bus));
}

void Engine::SetBusVolume(AudioBus bus, float volume) {
  busVolumes_[BusIndex(bus)] = volume;
  audio_->SetBusVolume(bus, volume);
}

void Engine::PushPointer(const PointerEvent& event) {
  pointerEvents_.push_back(event);
  if (!recording_) return;
  InputEntry entry;
  entry.frame = clock_.frameCount();
  entry.step = clock_.fixedStepCount();
  entry.pointer = event;
  recording_->Add(entry);
}

void Engine::StartRecording(std::unique_ptr<InputRecordWriter> writer) {
  // A null writer ends recording, as each recording path tests this pointer; a writer already in
  // place is destroyed.
  recording_ = std::move(writer);
}

void Engine::NoteClick(std::string buttonPath) {
  if (!recording_) return;
  InputEntry entry;
  entry.kind = InputEntry::Kind::Click;
  entry.frame = clock_.frameCount();
  entry.step = clock_.fixedStepCount();
  entry.path = std::move(buttonPath);
  recording_->Add(entry);
}

void Engine::SendInputMessage(GameObject& target, const std::string& method,
                              const std::string& argument) {
  // Recorded before delivery, because the handler may rename, move or destroy the target and its
  // path would then differ.
  if (recording_) {
    InputEntry entry;
    entry.kind = InputEntry::Kind::Message;
    entry.frame = clock_.frameCount();
    entry.step = clock_.fixedStepCount();
    entry.path = ObjectPath::Of(target);
    entry.method = method;
    entry.argument = argument;
    recording_->Add(entry);
  }
  target.SendMessage(method, argument);
}

Engine& Engine::Current() {
  Check(current != nullptr, "no engine is running");
  return *current;
}

Engine* Engine::CurrentOrNull() {
  return current;
}

void Engine::Frame(double realSeconds) {
  clock_.BeginFrame(realSeconds);
  while (clock_.TakeFixedStep()) {
    world_->RunPendingStarts();
    world_->RunFixedUpdate();
    physics_->Step();
    scheduler_->ResumeFixedStep();
  }
  // Swapping lets a handler push pointer events while the batch is processed: they land in the
  // other list and wait for the next frame. Both lists keep their capacity.
  pointerBatch_.swap(pointerEvents_);
  events_->Process(pointerBatch_, screenSize_);
  pointerBatch_.clear();
  world_->RunPendingStarts();
  world_->RunUpdate();
  scheduler_->ResumeFrame();
  tweens_->Advance(clock_.deltaTime(), clock_.unscaledDeltaTime());
  world_->RunLateUpdate();
  scenes_->Update();
  world_->FlushDestroys();
  // The frame's progress goes to the store's writer as one batch; nothing here waits for disk.
  prefs_->EndFrame();
  if (recording_) recording_->EndFrame();
}

void Engine::Advance(double realSeconds) {
  // Sums of 1/60 can land a hair below the time asked for, and without the slack that would cost
  // one more frame. Frames are whole, so 0.02 s takes two and ends at about 0.033 s.
  const double end = clock_.unscaledTime() + realSeconds - 1e-9;
  while (clock_.unscaledTime() < end) Frame(kHeadlessFrame);
}

void Engine::RunFixedSteps(uint64_t steps) {
  const uint64_t target = clock_.fixedStepCount() + steps;
  // With scaled time standing still no fixed step would come due, and the loop below would never
  // end. A frame can run several steps, so the count may pass the target.
  Check(clock_.timeScale() > 0, "fixed steps cannot run at time scale 0");
  while (clock_.fixedStepCount() < target) Frame(kHeadlessFrame);
}

}  // namespace engine
