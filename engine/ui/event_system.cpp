#include "engine/ui/event_system.h"

namespace engine {

void EventSystem::Process(const std::vector<PointerEvent>& events, glm::vec2 screenSize) {
  (void)events;
  (void)screenSize;
  (void)world_;
}

}  // namespace engine
