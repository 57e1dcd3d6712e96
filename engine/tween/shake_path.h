#pragma once

#include <cstddef>
#include <vector>

#include <glm/vec3.hpp>

namespace engine {

class Random;

// The offsets a shake runs through: `vibrato` swings per second, each one roughly opposite the
// last, turned off that line by up to `randomness` degrees, sized by `strength` per axis (axes
// of strength 0 stay still) and, with `fadeOut`, shrinking to nothing. It starts and ends at
// zero offset. The swings are drawn when the path is made, from `random` only.
class ShakePath {
 public:
  ShakePath(float duration, const glm::vec3& strength, int vibrato, float randomness, bool fadeOut,
            Random& random);

  // The offset at progress in [0, 1], straight lines between swings; exactly zero at both ends.
  glm::vec3 At(float progress) const;
  // Turning points, both ends included.
  const std::vector<glm::vec3>& points() const { return points_; }

 private:
  std::vector<glm::vec3> points_;
};

}  // namespace engine
