#pragma once

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/transform.h"
#include "engine/time/routine.h"
#include "engine/ui/image.h"

namespace game {

// The aim line's scrolling texture: `moveRoot` slides left two units per fixed step from -700
// and jumps back once it has passed -2100.
class LineItem : public engine::Component {
 public:
  engine::Ref<engine::Transform> moveRoot;
  engine::Ref<engine::Image> mask;

  void OnEnable() override;

 private:
  engine::Routine Scroll();

  int x_ = -700;
  engine::RoutineHandle scroll_C;
};

}  // namespace game
