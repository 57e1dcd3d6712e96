#pragma once

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/transform.h"
#include "engine/ui/button.h"

namespace game {

// The lucky wheel's widgets, wired by the scene builder.
class CircleDrawView : public engine::Component {
 public:
  engine::Ref<engine::Button> drawBtn;
  engine::Ref<engine::Button> videoBtn;
  engine::Ref<engine::Button> closeBtn;
  // Turns about its own z axis; its six children are the sectors, sector k is child k - 1, each
  // with a child "Text" (coin sectors) or "icon" (the others).
  engine::Ref<engine::Transform> circle;
};

}  // namespace game
