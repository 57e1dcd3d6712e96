/*
 * Builds a scene node around its Transform, takes in further components and carries activity
 * changes down the hierarchy. SetActive and reparenting both end in RefreshActive, which settles
 * the in-play flags, then runs the hooks, then visits the children. While the object is being
 * built the hooks are held back, but the flags still follow.
 */
#include "engine/scene/game_object.h"

#include "engine/scene/world.h"

namespace engine {

GameObject::GameObject(World& world, std::string name, int sceneId)
    : world_(world),
      name_(std::move(name)),
      sceneId_(sceneId),
      components_(PoolAllocator<std::unique_ptr<Component>>(world.objectPool())) {
  TakeLifeFrom(world.objectPool());
  auto transform =
      std::unique_ptr<Transform>(new (world.objectPool()) Transform(world.objectPool()));
  transform->TakeLifeFrom(world.objectPool());
  transform->gameObject_ = this;
  // Marked as already through its start-up, so RunActivation finds no hook left to call on the
  // Transform.
  transform->awoken_ = transform->started_ = transform->enabledCalled_ = true;
  transform_ = transform.get();
  transform->inPlay_ = true;
  // Room for the few components most objects get, so adding them does not move the list.
  constexpr size_t kUsualComponents = 4;
  components_.reserve(kUsualComponents);
  components_.push_back(std::move(transform));
}

GameObject::~GameObject() {
  // The Transform goes last: other components may still read it while they go.
  while (!components_.empty()) components_.pop_back();
}

Engine& GameObject::engine() const {
  return world_.engine();
}

RoutineFramePool* GameObject::objectPool() const {
  return world_.objectPool();
}

void GameObject::Attach(std::unique_ptr<Component> component, uint32_t hooks) {
  component->gameObject_ = this;
  component->hooks_ = hooks;
  component->TakeLifeFrom(objectPool());
  component->UseListsFrom(objectPool());
  // Taken before the move, which leaves the pointer empty.
  Component& attached = *component;
  components_.push_back(std::move(component));
  // Registered first: indexes of components in play keep them in creation order.
  world_.Register(attached);
  attached.SyncInPlay();
  if (!building_) RunActivation(attached);
}

void GameObject::RemoveComponent(Component& component) {
  world_.Destroy(component);
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  Transform* parent = transform_->parent();
  // A root counts as having an active parent. Under an inactive parent, setting this object active
  // changes activeSelf_ alone and no hook runs.
  RefreshActive(parent ? parent->gameObject().activeInHierarchy_ : true);
}

void GameObject::HierarchyChanged(bool wasActive) {
  (void)wasActive;
  Transform* parent = transform_->parent();
  RefreshActive(parent ? parent->gameObject().activeInHierarchy_ : true);
}

void GameObject::RefreshActive(bool parentActive) {
  const bool was = activeInHierarchy_;
  activeInHierarchy_ = parentActive && activeSelf_;
  if (was != activeInHierarchy_) {
    // Every flag is settled before the first hook, so a hook that asks about a sibling component
    // gets the new answer.
    for (const auto& component : components_) component->SyncInPlay();
  }
  if (was != activeInHierarchy_ && !building_ && !destroyed_) {
    // Hooks may add components or change activity again; indexes survive both.
    for (size_t i = 0; i < components_.size(); ++i) {
      // Read again for each component, since a hook may flip it. If the first of two components
      // deactivates the object in OnEnable, the nested call disables it, and this loop then takes
      // the second through RunDeactivation, where OnDisable is skipped because OnEnable never ran.
      if (activeInHierarchy_) {
        RunActivation(*components_[i]);
      } else {
        RunDeactivation(*components_[i]);
      }
    }
  }
  // The hooks above may reparent children, so the walk goes over the list as it was here.
  std::vector<Transform*>& snapshots = world_.childSnapshots();
  // The world's list serves as a stack shared by the nested calls. Three children of a root take
  // places 0 to 2, a child's own two take 3 and 4, and each call cuts the list back to its base.
  // Indexes are used because a nested insert may move the storage.
  const size_t base = snapshots.size();
  snapshots.insert(snapshots.end(), transform_->children().begin(), transform_->children().end());
  const size_t end = snapshots.size();
  for (size_t i = base; i < end; ++i) {
    snapshots[i]->gameObject().RefreshActive(activeInHierarchy_);
  }
  snapshots.resize(base);
}

void GameObject::RunActivation(Component& component) {
  if (component.destroyed_ || !activeInHierarchy_) return;
  if (!component.awoken_) {
    // Set before the call, so an Awake that leads back here does not run twice.
    component.awoken_ = true;
    component.Awake();
    if (!component.started_) world_.QueuePendingStart(component);
  }
  // Checked afresh because Awake may have disabled the component, deactivated the object or
  // already brought about OnEnable.
  if (component.enabled_ && !component.enabledCalled_ && activeInHierarchy_) {
    component.enabledCalled_ = true;
    component.OnEnable();
  }
}

void GameObject::RunDeactivation(Component& component) {
  if (&component == transform_) return;
  if (component.enabledCalled_) {
    component.enabledCalled_ = false;
    component.OnDisable();
  }
  // Reached for disabled components too, since their routines go on running until the object is
  // deactivated.
  component.StopAllRoutines();
}

bool GameObject::SendMessage(std::string_view method, const std::string& argument) {
  bool delivered = false;
  for (size_t i = 0; i < components_.size(); ++i) {
    if (components_[i]->destroyed_) continue;
    delivered |= components_[i]->Deliver(method, argument);
  }
  return delivered;
}

}  // namespace engine
