#pragma once

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <typeinfo>

#include "engine/core/check.h"
#include "engine/core/engine.h"
#include "engine/scene/ref.h"
#include "engine/scene/world.h"

namespace game {

// Base of every manager and page logic: each is the one component of its type in the loaded
// scenes, found on first use and cached until it is destroyed.
template <class T>
class MonoSingleton : public engine::Component {
 public:
  // Stops with a message naming the type when the scene has none.
  static T& Instance() {
    T* found = InstanceOrNull();
    if (!found) engine::Fatal("no " + TypeName() + " in the loaded scenes");
    return *found;
  }

  // Pages may sit on inactive objects, so those are searched too, after the active ones.
  static T* InstanceOrNull() {
    if (!instance) {
      engine::Engine* running = engine::Engine::CurrentOrNull();
      if (!running) return nullptr;
      T* found = running->world().FindObjectOfType<T>(false);
      if (!found) found = running->world().FindObjectOfType<T>(true);
      instance = engine::Ref<T>(found);
    }
    return instance.Get();
  }

 private:
  static std::string TypeName() {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(
        abi::__cxa_demangle(typeid(T).name(), nullptr, nullptr, &status), std::free);
    return status == 0 && name ? name.get() : typeid(T).name();
  }

  static inline engine::Ref<T> instance;
};

}  // namespace game
