#pragma once

#include <vector>

#include <glm/vec2.hpp>

#include "engine/platform/pointer_event.h"

namespace engine {

class World;

// Sends pointer events to the topmost UI element that takes input.
class EventSystem {
 public:
  explicit EventSystem(World& world) : world_(world) {}
  EventSystem(const EventSystem&) = delete;
  EventSystem& operator=(const EventSystem&) = delete;

  void Process(const std::vector<PointerEvent>& events, glm::vec2 screenSize);

 private:
  World& world_;
};

}  // namespace engine
