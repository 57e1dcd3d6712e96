/*
 * Throws a slice onto the floor, lets the scroll carry it away and returns it to the pool of its
 * type. Init picks the visible model by ix and starts the flight. The routine clears isWorking on
 * landing, since AddIntoPool ignores a slice that is still marked as flying.
 */
#include "game/field/slice_fly.h"

#include <string>

#include "engine/core/debug_log.h"
#include "engine/core/engine.h"
#include "engine/scene/game_object.h"
#include "game/core/ui_util.h"
#include "game/field/arc_flight.h"
#include "game/field/land_manager.h"

namespace game {

void SliceFly::Init(int ix, const glm::vec3& start, const glm::vec3& control,
                    const glm::vec3& end) {
  // Stored before SwitchModel, which reads the field.
  this->ix = ix;
  SwitchModel();
  StartFly(start, control, end);
}

void SliceFly::SwitchModel() {
  engine::Transform& self = transform();
  // A wrong index leaves the models as they were, and Init starts the flight all the same.
  if (ix < 0 || static_cast<size_t>(ix) >= self.childCount()) {
    engine::DebugLog::Log("SliceFly: no model variant " + std::to_string(ix));
    return;
  }
  engine::Random& random = engine::Engine::Current().random();
  for (size_t i = 0; i < self.childCount(); ++i) {
    engine::Transform& child = self.GetChild(i);
    if (static_cast<int>(i) == ix) {
      child.gameObject().SetActive(true);
      const float x = random.Range(0.0F, 350.0F);
      const float y = random.Range(0.0F, 350.0F);
      const float z = random.Range(0.0F, 350.0F);
      child.SetEulerAngles({x, y, z});
    } else {
      child.gameObject().SetActive(false);
    }
  }
}

void SliceFly::StartFly(const glm::vec3& start, const glm::vec3& control, const glm::vec3& end) {
  isWorking = true;
  transform().SetRotation(glm::quat(1, 0, 0, 0));
  // A reused slice may still have a routine; two of them would both move it.
  if (fly_C) StopRoutine(fly_C);
  fly_C = StartRoutine(Fly(start, control, end));
}

engine::Routine SliceFly::Fly(glm::vec3 start, glm::vec3 control, glm::vec3 end) {
  engine::Transform& self = transform();
  co_await ArcFlight(self, start, control, end, kArcStep);
  isWorking = false;

  // There is no time limit here: the slice waits on a standing floor and is recycled only after
  // the scroll has taken it to kRecycleZ.
  while (self.position().z > kRecycleZ) {
    self.Translate({0, 0, -LandManager::Instance().FloorStep()});
    co_await engine::NextFixedStep();
  }
  AddIntoPool();
}

void SliceFly::AddIntoPool() {
  if (isWorking) return;
  auto* pool = LandManager::Instance().SlicePool(type);
  // A slice of an unknown kind cannot be reused; it is only put away.
  if (pool) LandManager::PutIntoPool(*pool, gameObject());
  gameObject().SetActive(false);
}

}  // namespace game
