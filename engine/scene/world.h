#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/game_object.h"
#include "engine/scene/in_play_index.h"

namespace engine {

class Engine;

// A template builds a fresh object tree and returns its root.
using Template = std::function<GameObject&(World&)>;

// Owns every object of the loaded scenes and calls their components' hooks in creation order.
class World {
 public:
  static constexpr int kPersistentScene = -1;

  explicit World(Engine& engine);
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  Engine& engine() const { return engine_; }
  // Where objects, components and their lists are made, so that ones destroyed leave their
  // memory to the next.
  RoutineFramePool* objectPool() const { return objectPool_.get(); }

  GameObject& CreateObject(std::string name, Transform* parent = nullptr);
  // Builds the template's tree; its components wake (Awake, OnEnable) once it is complete.
  GameObject& Instantiate(const Template& objectTemplate, Transform* parent = nullptr);
  // Runs a builder with the same deferred waking as a template.
  void Build(const std::function<void()>& builder);
  bool building() const { return buildDepth_ > 0; }

  // Takes effect at the end of the frame, for the object and all of its children.
  void Destroy(GameObject& object);
  void Destroy(Component& component);
  // Keeps the object (a root) when the active scene is replaced.
  void DontDestroyOnLoad(GameObject& object);

  // The first active object with that name, in creation order.
  GameObject* Find(std::string_view name) const;
  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const {
    for (Component* component : components_) {
      if (component->destroyed_) continue;
      if (!includeInactive && !component->gameObject().activeInHierarchy()) continue;
      if (auto* found = dynamic_cast<T*>(component)) return found;
    }
    return nullptr;
  }
  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> found;
    for (Component* component : components_) {
      if (component->destroyed_) continue;
      if (!includeInactive && !component->gameObject().activeInHierarchy()) continue;
      if (auto* typed = dynamic_cast<T*>(component)) found.push_back(typed);
    }
    return found;
  }

  // The frame's passes, called by the Engine.
  void RunPendingStarts();
  void RunFixedUpdate();
  void RunUpdate();
  void RunLateUpdate();
  void FlushDestroys();

  // Scene changes: new objects belong to the active scene.
  int activeSceneId() const { return activeSceneId_; }
  void SetActiveSceneId(int sceneId) { activeSceneId_ = sceneId; }
  // Destroys now every object of the scene (hooks included), keeping persistent ones.
  void UnloadScene(int sceneId);

  size_t ObjectCount() const { return objects_.size(); }
  size_t ComponentCount() const { return components_.size(); }
  // Objects and components made since the world began: a frame that leaves it as it was made
  // nothing new, pooled or not.
  uint64_t MadeCount() const { return nextCreationOrder_ - 1; }
  const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }

 private:
  friend class GameObject;
  friend class Component;

  void Register(Component& component);
  // Takes or gives up the component's seats in the passes of its hooks.
  void Seat(const Component& component, bool seated);
  void QueuePendingStart(Component& component);
  // From Component::SyncInPlay: the per-step passes hold only components in play.
  void InPlayChanged(Component& component);
  void MarkDestroyed(GameObject& object);
  void Teardown(GameObject& object, bool runHooks);
  void RemoveDead();
  void RemoveDeadComponentsOfLiving();
  void RemoveDeadObjects();
  template <class Hook>
  void RunHook(InPlayIndex<Component>& index, Hook hook);
  // A stack of snapshots of child lists for RefreshActive, whose hooks may reparent: each
  // level pushes its own above the ones below, so nested calls share one buffer.
  std::vector<Transform*>& childSnapshots() { return childSnapshots_; }

  Engine& engine_;
  // First, so that it is given up after the objects have gone back to it.
  RoutineFramePool::Owner objectPool_ = RoutineFramePool::Create();
  std::vector<std::unique_ptr<GameObject>> objects_;  // in creation order
  std::vector<Component*> components_;                // in creation order, Transforms aside
  InPlayIndex<Component> fixedUpdate_;
  InPlayIndex<Component> update_;
  InPlayIndex<Component> lateUpdate_;
  std::vector<Component*> pendingStart_;
  size_t readyToStart_ = 0;  // of pendingStart_, those in play, so most steps skip the scan
  std::vector<GameObject*> pendingDestroy_;
  std::vector<Component*> pendingRemove_;
  // What FlushDestroys is working through, swapped with the pending lists.
  std::vector<GameObject*> destroyingNow_;
  std::vector<Component*> removingNow_;
  bool flushing_ = false;
  // What this frame destroyed, so that removing it needs no search of everything.
  std::vector<GameObject*> deadObjects_;
  std::vector<Component*> deadComponents_;
  std::vector<GameObject*> ownersOfRemoved_;
  std::vector<Transform*> childSnapshots_;
  std::vector<GameObject*> built_;
  std::vector<std::vector<GameObject*>> spareBuiltLists_;
  int buildDepth_ = 0;
  int activeSceneId_ = 0;
  uint64_t nextCreationOrder_ = 1;
  bool dead_ = false;  // something was marked destroyed this frame
};

}  // namespace engine
