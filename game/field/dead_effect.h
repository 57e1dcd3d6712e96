#pragma once

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/time/routine.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"

namespace game {

// The stain a dead monster leaves: grows in, fades, rides the floor, then goes back to the pool.
class DeadEffect : public engine::Component {
 public:
  static constexpr int kRideSteps = 200;

  engine::Ref<engine::Image> img;

  void OnEnable() override;

  void Init();
  engine::Routine Move();
  void StartMove();
  void StartFadeAndScaleAni();
  void AddIntoPool();

 private:
  // At most one animation of each kind runs on a stain.
  engine::Tween fade_T;
  engine::Tween scale_T;
};

}  // namespace game
