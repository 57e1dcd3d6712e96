#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <vector>

#include <glm/vec3.hpp>

namespace engine {

class Random;

// The offsets a shake runs through: `vibrato` swings per second, each one roughly opposite the
// last, turned off that line by up to `randomness` degrees, sized by `strength` per axis (axes
// of strength 0 stay still) and, with `fadeOut`, shrinking to nothing. It starts and ends at
// zero offset. The swings are drawn when the path is made, from `random` only.
//
// A path of up to kInlinePoints points (a shake of a second and a half at ten swings a second)
// is kept inside the path, so the game's shakes start without an allocation; a longer one
// spills to the heap.
class ShakePath {
 public:
  static constexpr std::size_t kInlinePoints = 16;

  ShakePath(float duration, const glm::vec3& strength, int vibrato, float randomness, bool fadeOut,
            Random& random);

  // The offset at progress in [0, 1], straight lines between swings; exactly zero at both ends.
  glm::vec3 At(float progress) const;
  // Turning points, both ends included.
  std::span<const glm::vec3> points() const;

 private:
  void Add(const glm::vec3& point);

  std::array<glm::vec3, kInlinePoints> inline_;
  std::vector<glm::vec3> spilled_;  // the whole path, when it is too long to keep inline
  std::size_t count_ = 0;
};

}  // namespace engine
