#pragma once

#include "engine/ui/pointer_event_data.h"

namespace engine {

// Mix-in for a component: each move of a pointer whose press its object took. Only an object
// with a press handler takes a press.
class DragHandler {
 public:
  virtual ~DragHandler() = default;
  virtual void OnDrag(const PointerEventData& event) = 0;
};

}  // namespace engine
