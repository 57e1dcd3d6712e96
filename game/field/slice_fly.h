#pragma once

#include <glm/vec3.hpp>

#include "engine/scene/component.h"
#include "engine/time/routine.h"

namespace game {

// A dropped food slice: arcs to the floor, rides it past the ninjas and is recycled.
class SliceFly : public engine::Component {
 public:
  static constexpr float kArcStep = 0.025F;
  static constexpr float kRecycleZ = -20.0F;

  bool isWorking = false;
  engine::RoutineHandle fly_C;
  int type = 0;
  int ix = 0;

  void Init(int ix, const glm::vec3& start, const glm::vec3& control, const glm::vec3& end);
  void SwitchModel();
  void StartFly(const glm::vec3& start, const glm::vec3& control, const glm::vec3& end);
  engine::Routine Fly(glm::vec3 start, glm::vec3 control, glm::vec3 end);
  void AddIntoPool();
};

}  // namespace game
