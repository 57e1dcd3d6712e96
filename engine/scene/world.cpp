#include "engine/scene/world.h"

#include <algorithm>

#include "engine/core/check.h"

namespace engine {

World::~World() {
  // Engine shutdown: objects go without game hooks; routines end with their components.
  pendingStart_.clear();
  while (!objects_.empty()) objects_.pop_back();
}

GameObject& World::CreateObject(std::string name, Transform* parent) {
  auto object = std::make_unique<GameObject>(*this, std::move(name), activeSceneId_);
  GameObject& created = *object;
  created.creationOrder_ = nextCreationOrder_++;
  created.building_ = building();
  if (created.building_) built_.push_back(&created);
  objects_.push_back(std::move(object));
  if (parent) created.transform().SetParent(parent, false);
  return created;
}

GameObject& World::Instantiate(const Template& objectTemplate, Transform* parent) {
  GameObject* root = nullptr;
  Build([&] {
    root = &objectTemplate(*this);
    if (parent) root->transform().SetParent(parent, false);
  });
  return *root;
}

void World::Build(const std::function<void()>& builder) {
  ++buildDepth_;
  builder();
  if (--buildDepth_ > 0) return;
  auto built = std::move(built_);
  built_.clear();
  for (GameObject* object : built) object->building_ = false;
  for (GameObject* object : built) {
    if (object->destroyed_ || !object->activeInHierarchy_) continue;
    for (size_t i = 0; i < object->components_.size(); ++i) {
      object->RunActivation(*object->components_[i]);
    }
  }
}

void World::Register(Component& component) {
  component.creationOrder_ = nextCreationOrder_++;
  components_.push_back(&component);
  if (component.hooks_ & kHookFixedUpdate) fixedUpdate_.push_back(&component);
  if (component.hooks_ & kHookUpdate) update_.push_back(&component);
  if (component.hooks_ & kHookLateUpdate) lateUpdate_.push_back(&component);
}

void World::MarkDestroyed(GameObject& object) {
  object.destroyed_ = true;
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
  bool any = false;
  for (size_t i = 0; i < pendingStart_.size(); ++i) {
    Component* component = pendingStart_[i];
    if (component->destroyed_ || component->started_) {
      pendingStart_[i] = nullptr;
      any = true;
    } else if (component->isActiveAndEnabled()) {
      component->started_ = true;
      pendingStart_[i] = nullptr;
      any = true;
      component->Start();
    }
  }
  if (any) std::erase(pendingStart_, nullptr);
}

template <class Hook>
void World::RunHook(std::vector<Component*>& list, Hook hook) {
  // Components added during the pass wait for the next one.
  const size_t count = list.size();
  for (size_t i = 0; i < count; ++i) {
    Component* component = list[i];
    if (component->started_ && component->isActiveAndEnabled()) hook(*component);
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
  for (Transform* child : std::vector<Transform*>(object.transform().children())) {
    Teardown(child->gameObject(), runHooks);
  }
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
  if (!dead_) return;
  // Hooks run here may destroy more; go on until nothing is pending.
  while (!pendingDestroy_.empty() || !pendingRemove_.empty()) {
    auto removed = std::move(pendingRemove_);
    pendingRemove_.clear();
    for (Component* component : removed) {
      if (component->gameObject().destroyed_) continue;
      if (component->enabledCalled_) {
        component->enabledCalled_ = false;
        component->OnDisable();
      }
      if (component->awoken_) component->OnDestroy();
      component->StopAllRoutines();
    }
    auto roots = std::move(pendingDestroy_);
    pendingDestroy_.clear();
    for (GameObject* root : roots) Teardown(*root, true);
    for (GameObject* root : roots) {
      if (root->transform().parent() && !root->transform().parent()->gameObject().destroyed_) {
        root->transform().Detach();
      }
    }
  }
  RemoveDead();
  dead_ = false;
}

void World::RemoveDead() {
  auto dead = [](Component* c) { return c->destroyed_; };
  std::erase_if(components_, dead);
  std::erase_if(fixedUpdate_, dead);
  std::erase_if(update_, dead);
  std::erase_if(lateUpdate_, dead);
  std::erase_if(pendingStart_, dead);
  for (const auto& object : objects_) {
    if (object->destroyed_) continue;
    std::erase_if(object->components_, [](const auto& c) { return c->destroyed_; });
  }
  std::erase_if(objects_, [](const auto& object) { return object->destroyed_; });
}

void World::UnloadScene(int sceneId) {
  for (const auto& object : objects_) {
    if (object->sceneId_ == sceneId && !object->transform().parent()) Destroy(*object);
  }
  FlushDestroys();
}

}  // namespace engine
