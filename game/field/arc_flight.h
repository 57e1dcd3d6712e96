#pragma once

#include <glm/vec3.hpp>

#include "engine/time/routine.h"

namespace engine {
class Transform;
}

namespace game {

// The tumbling flight of a drop along a quadratic curve, `step` of the curve per fixed step,
// spinning about x or z at random; it ends upright on `end`'s side of the curve.
engine::Routine ArcFlight(engine::Transform& self, glm::vec3 start, glm::vec3 control,
                          glm::vec3 end, float step);

}  // namespace game
