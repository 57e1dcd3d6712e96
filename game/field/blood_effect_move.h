#pragma once

#include "engine/scene/component.h"
#include "engine/time/routine.h"

namespace game {

// Blood that rides the floor while its effect shows.
class BloodEffectMove : public engine::Component {
 public:
  void OnEnable() override;

  void StartMove();
  engine::Routine Move();
};

}  // namespace game
