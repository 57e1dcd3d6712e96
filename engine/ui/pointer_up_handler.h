#pragma once

#include "engine/ui/pointer_event_data.h"

namespace engine {

// Mix-in for a component: the end of a press its object took, wherever the pointer is by then.
// Only an object with a press handler takes a press.
class PointerUpHandler {
 public:
  virtual ~PointerUpHandler() = default;
  virtual void OnPointerUp(const PointerEventData& event) = 0;
};

}  // namespace engine
