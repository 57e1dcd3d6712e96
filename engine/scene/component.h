#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/object.h"
#include "engine/time/routine.h"

namespace engine {

class Collider;
class Engine;
class GameObject;
class Transform;
class World;

// A behaviour attached to a GameObject. Hooks are public and empty by default; the world only
// calls the per-step hooks a component type overrides (see GameObject::AddComponent).
class Component : public Object {
 public:
  ~Component() override;

  GameObject& gameObject() const { return *gameObject_; }
  Transform& transform() const;
  World& world() const;
  Engine& engine() const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Enabled, not destroyed, and on an object active in the hierarchy; kept as a flag because
  // every per-step pass asks it of every component.
  bool isActiveAndEnabled() const { return inPlay_; }
  // Order of AddComponent across the whole world.
  uint64_t creationOrder() const { return creationOrder_; }

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnTriggerEnter(Collider& other) { (void)other; }

  // Runs the body at once up to its first suspension. On an inactive object nothing runs and
  // the handle is empty.
  RoutineHandle StartRoutine(Routine routine);
  // Ends the routine; safe from inside it (it ends at its next suspension) and on empty handles.
  void StopRoutine(RoutineHandle& handle);
  void StopAllRoutines();
  size_t RunningRoutineCount() const;

  // Callbacks delivered by method name (GameObject::SendMessage).
  using MessageHandler = std::function<void(const std::string& argument)>;
  void OnMessage(std::string method, MessageHandler handler);
  bool Deliver(std::string_view method, const std::string& argument);

 private:
  friend class GameObject;
  friend class World;
  friend class Scheduler;

  void DropFinishedRoutines();
  // The routines' list lives in the world's pool from the time the component is attached.
  void UseListsFrom(RoutineFramePool* pool);
  void SyncInPlay();
  // For engine components that keep an index of those in play, so lookups need no search.
  virtual void InPlayChanged() {}

  GameObject* gameObject_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enabledCalled_ = false;  // OnEnable ran and OnDisable has not yet
  bool destroyed_ = false;
  bool inPlay_ = false;
  bool queuedStart_ = false;  // waits in the world's list for its Start
  uint32_t hooks_ = 0;
  uint64_t creationOrder_ = 0;
  using RoutineList =
      std::vector<std::shared_ptr<RoutineState>, PoolAllocator<std::shared_ptr<RoutineState>>>;
  RoutineList routines_{PoolAllocator<std::shared_ptr<RoutineState>>(nullptr)};
  std::vector<std::pair<std::string, MessageHandler>> messages_;
};

}  // namespace engine
