/*
 * Moves a transform along the curve and turns it once per fixed step, after a random choice of
 * spin axis and starting heading.
 */
#include "game/field/arc_flight.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/engine.h"
#include "engine/scene/transform.h"
#include "game/core/ui_util.h"

namespace game {
namespace {
constexpr float kSpinDegrees = -17.6F;
}

engine::Routine ArcFlight(engine::Transform& self, glm::vec3 start, glm::vec3 control,
                          glm::vec3 end, float step) {
  engine::Random& random = engine::Engine::Current().random();
  const int style = random.Range(0, 2);
  const glm::vec3 spin = style == 1 ? glm::vec3(kSpinDegrees, 0, 0) : glm::vec3(0, 0, kSpinDegrees);
  self.SetRotation(engine::EulerToQuat({0, random.Range(0.0F, 90.0F), 0}));
  // The step must be above 0 or the flight never ends. With 0.25 the last position set is at t =
  // 0.75, not at the end point.
  for (float t = 0; t < 1; t += step) {
    self.SetPosition(UIUtil::BezierCurve(t, start, control, end));
    // Multiplying on the right spins it about its own axis, not the world's.
    self.SetRotation(self.rotation() * engine::EulerToQuat(spin));
    co_await engine::NextFixedStep();
  }
  self.SetRotation(glm::quat(1, 0, 0, 0));
}

}  // namespace game
