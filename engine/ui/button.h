#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "engine/scene/component.h"

namespace engine {

// Click listeners, called in the order they were added.
class ClickEvent {
 public:
  using Listener = std::function<void()>;
  using ListenerId = uint64_t;

  ListenerId AddListener(Listener listener);
  void RemoveListener(ListenerId id);
  void RemoveAllListeners();
  void Invoke();
  size_t listenerCount() const { return listeners_.size(); }

 private:
  std::vector<std::pair<ListenerId, Listener>> listeners_;
  ListenerId nextId_ = 1;
};

// Clicked by a press and release on it (or Click()), when interactable.
class Button : public Component {
 public:
  ClickEvent onClick;
  bool interactable = true;

  // A click as the player would make it; does nothing when not interactable or inactive.
  void Click();
};

}  // namespace engine
