#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "engine/physics/collider.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/transform.h"
#include "engine/time/routine.h"
#include "engine/ui/image.h"
#include "game/combat/ghost_trail.h"

namespace game {

// The big dart of the ultimate: strikes every monster and breakable it enters while a flight
// is on, each with the same damage.
class BigSkill_1 : public engine::Component {
 public:
  engine::Ref<engine::Transform> weapon;
  engine::Ref<engine::Transform> GhostGroup;
  engine::Ref<engine::Image> img;
  int skillID = 0;
  int damage = 0;

  void Init(int skillID);
  engine::Routine ShowGhostShadow();

  void OnEnable() override;
  void OnTriggerEnter(engine::Collider& other) override;

 private:
  engine::Routine Spin();
  int CalculataDamage() const;

  GhostTrail ghostTrail_;
};

}  // namespace game
