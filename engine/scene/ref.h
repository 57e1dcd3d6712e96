#pragma once

#include <cstddef>
#include <memory>
#include <type_traits>

#include "engine/core/check.h"
#include "engine/scene/object.h"

namespace engine {

// A weak handle to an object or component: reads as null once its target is destroyed.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) : target_(target) {
    if (target) token_ = target->LifeToken();
  }
  Ref(T& target) : Ref(&target) {}
  template <class U>
  requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : Ref(other.Get()) {}

  T* Get() const { return token_.expired() ? nullptr : target_; }
  T* operator->() const {
    T* target = Get();
    Check(target != nullptr, "use of a destroyed or empty Ref");
    return target;
  }
  T& operator*() const { return *operator->(); }
  explicit operator bool() const { return Get() != nullptr; }
  // True when it pointed at an object that has been destroyed since; an empty Ref is not lost.
  bool Lost() const { return target_ != nullptr && token_.expired(); }

  void Reset() { *this = Ref(); }

  friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
  friend bool operator==(const Ref& a, std::nullptr_t) { return a.Get() == nullptr; }
  friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

 private:
  T* target_ = nullptr;
  std::weak_ptr<const void> token_;
};

}  // namespace engine
