#pragma once

#include "engine/ui/pointer_event_data.h"

namespace engine {

// Mix-in for a component: a press on its element, or on an element inside it that has no press
// handler of its own. Taking the press is what brings the release and the drags.
class PointerDownHandler {
 public:
  virtual ~PointerDownHandler() = default;
  virtual void OnPointerDown(const PointerEventData& event) = 0;
};

}  // namespace engine
