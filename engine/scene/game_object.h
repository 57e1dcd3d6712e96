#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/transform.h"

namespace engine {

// Which per-step hooks a component type overrides: only those are called each step.
enum HookBits : uint32_t { kHookFixedUpdate = 1, kHookUpdate = 2, kHookLateUpdate = 4 };

// The type of &T::Update names the class that declares the function, so it is a Component member
// pointer exactly while no class between Component and T declares its own. A type overriding
// Update and LateUpdate gives 2 + 4 = 6, one overriding nothing gives 0. Each hook must be
// accessible from here and not overloaded, or the decltype does not compile.
template <class T>
constexpr uint32_t HooksOf() {
  uint32_t hooks = 0;
  if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>)
    hooks |= kHookFixedUpdate;
  if constexpr (!std::is_same_v<decltype(&T::Update), void (Component::*)()>) hooks |= kHookUpdate;
  if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>)
    hooks |= kHookLateUpdate;
  return hooks;
}

// A named, tagged node of the scene. It always has a Transform; the World owns it.
class GameObject final : public Object {
 public:
  using ComponentList =
      std::vector<std::unique_ptr<Component>, PoolAllocator<std::unique_ptr<Component>>>;

  GameObject(World& world, std::string name, int sceneId);
  ~GameObject() override;

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  Transform& transform() const { return *transform_; }
  World& world() const { return world_; }
  Engine& engine() const;
  int sceneId() const { return sceneId_; }
  bool destroyed() const { return destroyed_; }
  uint64_t creationOrder() const { return creationOrder_; }

  template <class T, class... Args>
  T& AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "components derive from Component");
    static_assert(alignof(T) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__, "the pool aligns no further");
    auto component = std::unique_ptr<T>(new (objectPool()) T(std::forward<Args>(args)...));
    T& added = *component;
    Attach(std::move(component), HooksOf<T>());
    return added;
  }

  template <class T>
  T* GetComponent() const {
    for (const auto& component : components_) {
      if (component->destroyed_) continue;
      // Matches derived types and interfaces too, so T may be a base class; the first match in
      // list order wins.
      if (auto* found = dynamic_cast<T*>(component.get())) return found;
    }
    return nullptr;
  }

  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> found;
    for (const auto& component : components_) {
      if (component->destroyed_) continue;
      if (auto* typed = dynamic_cast<T*>(component.get())) found.push_back(typed);
    }
    return found;
  }

  // Depth first, this object first; inactive objects only when asked.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    // One inactive object hides its whole subtree, since the search returns before it reaches the
    // children.
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* own = GetComponent<T>()) return own;
    for (Transform* child : transform_->children()) {
      if (T* found = child->gameObject().GetComponentInChildren<T>(includeInactive)) return found;
    }
    return nullptr;
  }

  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> found;
    CollectInChildren(found, includeInactive);
    return found;
  }

  template <class T>
  T* GetComponentInParent() const {
    // Starts at this object, so its own component is found before one of an ancestor. Activity is
    // not looked at.
    for (Transform* t = transform_; t; t = t->parent()) {
      if (T* found = t->gameObject().template GetComponent<T>()) return found;
    }
    return nullptr;
  }

  // Removes the first component of type T at the end of the frame.
  template <class T>
  void RemoveComponent() {
    static_assert(!std::is_same_v<T, Transform>, "the Transform cannot be removed");
    if (T* component = GetComponent<T>()) RemoveComponent(*component);
  }
  void RemoveComponent(Component& component);

  // Calls the handlers registered under `method` on every component; false when none took it.
  bool SendMessage(std::string_view method, const std::string& argument = {});

  const ComponentList& components() const { return components_; }

 private:
  friend class World;
  friend class Transform;
  friend class Component;

  template <class T>
  void CollectInChildren(std::vector<T*>& found, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return;
    // Appending before the recursion puts an object's components ahead of those of its
    // descendants.
    for (T* own : GetComponents<T>()) found.push_back(own);
    for (Transform* child : transform_->children()) {
      child->gameObject().CollectInChildren(found, includeInactive);
    }
  }

  // The world's pool, where this object's components and lists live.
  RoutineFramePool* objectPool() const;
  void Attach(std::unique_ptr<Component> component, uint32_t hooks);
  // Recomputes activeInHierarchy below this object after SetActive or SetParent.
  void HierarchyChanged(bool wasActive);
  void RefreshActive(bool parentActive);
  void RunActivation(Component& component);
  void RunDeactivation(Component& component);

  World& world_;
  std::string name_;
  std::string tag_ = "Untagged";
  int sceneId_;
  uint64_t creationOrder_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool destroyed_ = false;
  bool building_ = false;  // hooks wait until the template or builder that makes it returns
  Transform* transform_ = nullptr;
  ComponentList components_;
};

}  // namespace engine
