#include "engine/scene/world.h"

#include <algorithm>
#include <utility>

#include "engine/core/check.h"

namespace engine {

// Room for a busy frame's destroys made once, so that the lists never grow during play.
World::World(Engine& engine) : engine_(engine) {
  constexpr size_t kBusyFrame = 256;
  for (auto* list : {&pendingDestroy_, &destroyingNow_, &deadObjects_, &ownersOfRemoved_}) {
    list->reserve(kBusyFrame);
  }
  for (auto* list : {&pendingRemove_, &removingNow_, &deadComponents_}) list->reserve(kBusyFrame);
  childSnapshots_.reserve(kBusyFrame);
}

World::~World() {
  // Engine shutdown: objects go without game hooks; routines end with their components.
  pendingStart_.clear();
  while (!objects_.empty()) objects_.pop_back();
}

GameObject& World::CreateObject(std::string name, Transform* parent) {
  auto object = std::unique_ptr<GameObject>(new (objectPool())
                                                GameObject(*this, std::move(name), activeSceneId_));
  GameObject& created = *object;
  created.creationOrder_ = nextCreationOrder_++;
  created.building_ = building();
  if (created.building_) built_.push_back(&created);
  objects_.push_back(std::move(object));
  if (parent) created.transform().SetParent(parent, false);
  return created;
}

GameObject& World::Instantiate(const Template& objectTemplate, Transform* parent) {
  struct Made {
    World& world;
    const Template& objectTemplate;
    Transform* parent;
    GameObject* root = nullptr;
  } made{*this, objectTemplate, parent};
  // One pointer captured fits inside the std::function: instantiating allocates no closure.
  Build([made = &made] {
    made->root = &made->objectTemplate(made->world);
    if (made->parent) made->root->transform().SetParent(made->parent, false);
  });
  return *made.root;
}

void World::Build(const std::function<void()>& builder) {
  ++buildDepth_;
  builder();
  if (--buildDepth_ > 0) return;
  // The list changes places with a spare one that keeps its room: a build made while these come
  // into play starts on an empty list, and the next build finds room without allocating.
  std::vector<GameObject*> built;
  if (!spareBuiltLists_.empty()) {
    built = std::move(spareBuiltLists_.back());
    spareBuiltLists_.pop_back();
  }
  built.swap(built_);
  for (GameObject* object : built) object->building_ = false;
  for (GameObject* object : built) {
    if (object->destroyed_ || !object->activeInHierarchy_) continue;
    for (size_t i = 0; i < object->components_.size(); ++i) {
      object->RunActivation(*object->components_[i]);
    }
  }
  built.clear();
  spareBuiltLists_.push_back(std::move(built));
}

void World::Register(Component& component) {
  component.creationOrder_ = nextCreationOrder_++;
  components_.push_back(&component);
  // The passes make room as the component is made, not when it first comes into play.
  Seat(component, true);
}

void World::Seat(const Component& component, bool seated) {
  const uint32_t hooks = component.hooks_;
  for (auto [hook, index] :
       {std::pair{kHookFixedUpdate, &fixedUpdate_}, std::pair{kHookUpdate, &update_},
        std::pair{kHookLateUpdate, &lateUpdate_}}) {
    if (!(hooks & hook)) continue;
    if (seated) {
      index->Seat();
    } else {
      index->Unseat();
    }
  }
}

void World::QueuePendingStart(Component& component) {
  pendingStart_.push_back(&component);
  component.queuedStart_ = true;
  if (component.inPlay_) ++readyToStart_;
}

void World::InPlayChanged(Component& component) {
  const uint32_t hooks = component.hooks_;
  if (hooks & kHookFixedUpdate) fixedUpdate_.Follow(component);
  if (hooks & kHookUpdate) update_.Follow(component);
  if (hooks & kHookLateUpdate) lateUpdate_.Follow(component);
  if (component.queuedStart_ && !component.started_) {
    if (component.inPlay_) {
      ++readyToStart_;
    } else {
      --readyToStart_;
    }
  }
}

void World::MarkDestroyed(GameObject& object) {
  object.destroyed_ = true;
  deadObjects_.push_back(&object);
  for (Transform* child : object.transform().children()) MarkDestroyed(child->gameObject());
}

void World::Destroy(GameObject& object) {
  if (object.destroyed_) return;
  MarkDestroyed(object);
  pendingDestroy_.push_back(&object);
  dead_ = true;
}

void World::Destroy(Component& component) {
  if (&component == &component.gameObject().transform()) {
    Destroy(component.gameObject());
    return;
  }
  if (component.destroyed_) return;
  component.destroyed_ = true;
  component.SyncInPlay();
  pendingRemove_.push_back(&component);
  dead_ = true;
}

void World::DontDestroyOnLoad(GameObject& object) {
  if (object.transform().parent()) object.transform().SetParent(nullptr, true);
  std::function<void(GameObject&)> mark = [&](GameObject& o) {
    o.sceneId_ = kPersistentScene;
    for (Transform* child : o.transform().children()) mark(child->gameObject());
  };
  mark(object);
}

GameObject* World::Find(std::string_view name) const {
  for (const auto& object : objects_) {
    if (!object->destroyed_ && object->activeInHierarchy_ && object->name() == name) {
      return object.get();
    }
  }
  return nullptr;
}

void World::RunPendingStarts() {
  // Those waiting on inactive objects stay queued; with none in play there is nothing to do.
  if (readyToStart_ == 0) return;
  bool any = false;
  for (size_t i = 0; i < pendingStart_.size(); ++i) {
    Component* component = pendingStart_[i];
    if (component->destroyed_ || component->started_) {
      component->queuedStart_ = false;
      pendingStart_[i] = nullptr;
      any = true;
    } else if (component->isActiveAndEnabled()) {
      component->started_ = true;
      component->queuedStart_ = false;
      --readyToStart_;
      pendingStart_[i] = nullptr;
      any = true;
      component->Start();
    }
  }
  if (any) std::erase(pendingStart_, nullptr);
}

template <class Hook>
void World::RunHook(InPlayIndex<Component>& index, Hook hook) {
  // Components created during the pass wait for the next one. Hooks may take others in or out
  // of play: the pass then goes on after the last one it called, so one that joins later in
  // creation order is still met and one that leaves is not, as when every component is walked.
  const uint64_t newest = nextCreationOrder_ - 1;
  const std::vector<Component*>& inPlay = index.inPlay();
  uint64_t changes = index.changes();
  size_t i = 0;
  while (i < inPlay.size()) {
    Component* component = inPlay[i];
    const uint64_t order = component->creationOrder_;
    if (order > newest) break;
    if (component->started_) hook(*component);
    if (index.changes() == changes) {
      ++i;
    } else {
      changes = index.changes();
      i = index.IndexAfter(order);
    }
  }
}

void World::RunFixedUpdate() {
  RunHook(fixedUpdate_, [](Component& c) { c.FixedUpdate(); });
}
void World::RunUpdate() {
  RunHook(update_, [](Component& c) { c.Update(); });
}
void World::RunLateUpdate() {
  RunHook(lateUpdate_, [](Component& c) { c.LateUpdate(); });
}

void World::Teardown(GameObject& object, bool runHooks) {
  // Hooks may reparent children: the walk goes over the list as it was, kept on the shared
  // snapshot stack rather than in a copy of its own.
  const size_t base = childSnapshots_.size();
  childSnapshots_.insert(childSnapshots_.end(), object.transform().children().begin(),
                         object.transform().children().end());
  const size_t end = childSnapshots_.size();
  for (size_t i = base; i < end; ++i) Teardown(childSnapshots_[i]->gameObject(), runHooks);
  childSnapshots_.resize(base);
  if (!object.destroyed_) deadObjects_.push_back(&object);
  for (size_t i = 1; i < object.components_.size(); ++i) {
    Component& component = *object.components_[i];
    if (runHooks) {
      if (component.enabledCalled_) {
        component.enabledCalled_ = false;
        component.OnDisable();
      }
      if (component.awoken_) component.OnDestroy();
    }
    component.StopAllRoutines();
    component.destroyed_ = true;
    component.SyncInPlay();
  }
  object.destroyed_ = true;
}

void World::FlushDestroys() {
  // A hook that asks again finds its destroys picked up by the round running now.
  if (!dead_ || flushing_) return;
  flushing_ = true;
  // Hooks run here may destroy more; go on until nothing is pending.
  while (!pendingDestroy_.empty() || !pendingRemove_.empty()) {
    // Swapped, not moved: both lists keep their room, so a steady frame's destroys allocate
    // nothing. Hooks run below fill the pending lists afresh for the next round.
    std::vector<Component*>& removed = removingNow_;
    removed.swap(pendingRemove_);
    for (Component* component : removed) {
      if (component->gameObject().destroyed_) continue;
      deadComponents_.push_back(component);
      ownersOfRemoved_.push_back(&component->gameObject());
      if (component->enabledCalled_) {
        component->enabledCalled_ = false;
        component->OnDisable();
      }
      if (component->awoken_) component->OnDestroy();
      component->StopAllRoutines();
    }
    removed.clear();
    std::vector<GameObject*>& roots = destroyingNow_;
    roots.swap(pendingDestroy_);
    for (GameObject* root : roots) Teardown(*root, true);
    for (GameObject* root : roots) {
      if (root->transform().parent() && !root->transform().parent()->gameObject().destroyed_) {
        root->transform().Detach();
      }
    }
    roots.clear();
  }
  flushing_ = false;
  RemoveDead();
  dead_ = false;
}

namespace {

template <class T>
void SortByCreation(std::vector<T*>& list) {
  std::sort(list.begin(), list.end(),
            [](const T* a, const T* b) { return a->creationOrder() < b->creationOrder(); });
  list.erase(std::unique(list.begin(), list.end()), list.end());
}

// Removes `dead` (sorted, all present) from `list` (sorted the same way), touching only what
// stands after the first of them.
template <class Item, class T, class Get>
void RemoveSorted(std::vector<Item>& list, const std::vector<T*>& dead, Get get) {
  if (dead.empty()) return;
  auto write = std::lower_bound(
      list.begin(), list.end(), dead.front()->creationOrder(),
      [&](const Item& item, uint64_t order) { return get(item)->creationOrder() < order; });
  size_t next = 0;
  for (auto read = write; read != list.end(); ++read) {
    if (next < dead.size() && get(*read) == dead[next]) {
      ++next;
      continue;
    }
    if (write != read) *write = std::move(*read);
    ++write;
  }
  list.erase(write, list.end());
}

}  // namespace

void World::RemoveDead() {
  SortByCreation(deadObjects_);
  for (GameObject* object : deadObjects_) {
    for (size_t i = 1; i < object->components_.size(); ++i) {
      Component& component = *object->components_[i];
      if (!component.destroyed_) {
        // Marked with a root it no longer hangs under, so it missed the teardown.
        component.StopAllRoutines();
        component.destroyed_ = true;
        component.SyncInPlay();
      }
      deadComponents_.push_back(&component);
    }
  }
  SortByCreation(deadComponents_);
  for (const Component* component : deadComponents_) Seat(*component, false);
  bool queued = false;
  for (const Component* component : deadComponents_) queued |= component->queuedStart_;
  if (queued) std::erase_if(pendingStart_, [](const Component* c) { return c->destroyed_; });
  RemoveSorted(components_, deadComponents_, [](Component* c) { return c; });
  RemoveDeadComponentsOfLiving();
  RemoveDeadObjects();
  deadComponents_.clear();
}

void World::RemoveDeadComponentsOfLiving() {
  SortByCreation(ownersOfRemoved_);
  for (GameObject* object : ownersOfRemoved_) {
    if (object->destroyed_) continue;
    std::erase_if(object->components_, [](const auto& c) { return c->destroyed_; });
  }
  ownersOfRemoved_.clear();
}

void World::RemoveDeadObjects() {
  if (deadObjects_.empty()) return;
  // Freed in creation order, each as the sweep reaches it, as a sweep over every object does.
  auto write = std::lower_bound(
      objects_.begin(), objects_.end(), deadObjects_.front()->creationOrder(),
      [](const auto& object, uint64_t order) { return object->creationOrder() < order; });
  size_t next = 0;
  for (auto read = write; read != objects_.end(); ++read) {
    if (next < deadObjects_.size() && read->get() == deadObjects_[next]) {
      ++next;
      read->reset();
      continue;
    }
    if (write != read) *write = std::move(*read);
    ++write;
  }
  objects_.erase(write, objects_.end());
  deadObjects_.clear();
}

void World::UnloadScene(int sceneId) {
  for (const auto& object : objects_) {
    if (object->sceneId_ == sceneId && !object->transform().parent()) Destroy(*object);
  }
  FlushDestroys();
}

}  // namespace engine
