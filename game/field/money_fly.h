#pragma once

#include <glm/vec3.hpp>

#include "engine/audio/audio_source.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/transform.h"
#include "engine/time/routine.h"

namespace game {

// A dropped coin: arcs to the floor, rides it, homes in on the stage's money anchor and pays.
class MoneyFly : public engine::Component {
 public:
  static constexpr float kArcStep = 0.022F;
  static constexpr float kRideStep = 0.025F;
  static constexpr float kRideSeconds = 2.0F;
  static constexpr float kRideEndZ = -5.0F;
  static constexpr float kCollectDistance = 10.0F;

  bool isWorking = false;
  engine::RoutineHandle fly_C;
  engine::Ref<engine::AudioSource> _as;
  engine::Ref<engine::Transform> moneyModel;
  engine::Ref<engine::Transform> trail;

  void StartFly(const glm::vec3& start, const glm::vec3& control, const glm::vec3& end);
  engine::Routine Fly(glm::vec3 start, glm::vec3 control, glm::vec3 end);
  int CalculataMoney() const;
  void AddIntoPool();
};

}  // namespace game
