#pragma once

#include "engine/ui/pointer_event_data.h"

namespace engine {

// Mix-in for a component: a press and a release on the same element, resolved at each end to the
// first object with a click handler from the element hit up through its parents.
class PointerClickHandler {
 public:
  virtual ~PointerClickHandler() = default;
  virtual void OnPointerClick(const PointerEventData& event) = 0;
};

}  // namespace engine
