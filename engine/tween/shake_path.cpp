/*
 * Builds a shake as a line of offsets that starts and ends at zero and swings back and forth in
 * between. The constructor picks a first direction, then derives each further one from the last,
 * scales it by the strength and stores it through Add. At later finds the segment for a progress
 * and interpolates along it.
 */
#include "engine/tween/shake_path.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/random.h"

namespace engine {
namespace {

// An even z and an even angle spread directions evenly over the sphere; max keeps rounding from
// giving sqrt a negative number.
glm::vec3 RandomDirection(Random& random) {
  const float z = random.Range(-1.0f, 1.0f);
  const float angle = random.Range(0.0f, 2 * std::numbers::pi_v<float>);
  const float r = std::sqrt(std::max(0.0f, 1 - z * z));
  return {r * std::cos(angle), r * std::sin(angle), z};
}

// Opposite the last swing, turned by up to `randomness` degrees without leaving the shaken axes.
glm::vec3 NextDirection(const glm::vec3& last, const glm::vec3& mask, float randomness,
                        Random& random) {
  const glm::vec3 back = -last;
  const float axes = mask.x + mask.y + mask.z;
  // With one shaken axis any turn would leave it, so the swing just reverses.
  if (axes < 2) return back;
  // With two axes the turn is about the unshaken one, which keeps it in their plane: mask (1, 1,
  // 0) gives (0, 0, 1). With three, a random axis square to the swing serves.
  glm::vec3 axis = axes < 3 ? glm::vec3(1) - mask : glm::cross(back, RandomDirection(random));
  // The random direction was nearly parallel to the swing; crossing with the axis it leans on
  // least gives a usable length to normalize.
  if (glm::length(axis) < 1e-3f) {
    const glm::vec3 a = glm::abs(back);
    const glm::vec3 least = a.x <= a.y && a.x <= a.z ? glm::vec3(1, 0, 0)
                            : a.y <= a.z             ? glm::vec3(0, 1, 0)
                                                     : glm::vec3(0, 0, 1);
    axis = glm::cross(back, least);
  }
  const float degrees = random.Range(-randomness, randomness);
  return glm::normalize(glm::angleAxis(glm::radians(degrees), glm::normalize(axis)) * back);
}

// A random direction among the shaken axes.
glm::vec3 FirstDirection(const glm::vec3& mask, Random& random) {
  const glm::vec3 direction = RandomDirection(random) * mask;
  // Masking can leave almost nothing to normalize, as when only x is shaken and the direction
  // points along z.
  if (glm::length(direction) > 1e-3f) return glm::normalize(direction);
  return glm::normalize(mask);
}

}  // namespace

ShakePath::ShakePath(float duration, const glm::vec3& strength, int vibrato, float randomness,
                     bool fadeOut, Random& random) {
  // Vibrato 10 over 0.5 s gives 5 swings: four offsets, fading by 0.8, 0.6, 0.4 and 0.2, between
  // two zeros. The minimum of 2 keeps one offset.
  const int swings = std::max(2, static_cast<int>(std::lround(vibrato * duration)));
  const glm::vec3 mask(strength.x != 0, strength.y != 0, strength.z != 0);
  // Must come before the first Add, which chooses the vector over the inline array by its
  // capacity.
  if (static_cast<std::size_t>(swings) + 1 > kInlinePoints) spilled_.reserve(swings + 1);
  Add(glm::vec3(0));
  const bool still = mask == glm::vec3(0);
  glm::vec3 direction = still ? glm::vec3(0) : FirstDirection(mask, random);
  for (int i = 1; i < swings; ++i) {
    if (i > 1 && !still) direction = NextDirection(direction, mask, randomness, random);
    const float size = fadeOut ? static_cast<float>(swings - i) / swings : 1.0f;
    Add(direction * strength * size);
  }
  Add(glm::vec3(0));
}

void ShakePath::Add(const glm::vec3& point) {
  if (spilled_.capacity() > 0) {
    spilled_.push_back(point);
  } else {
    inline_[count_] = point;
  }
  ++count_;
}

std::span<const glm::vec3> ShakePath::points() const {
  if (!spilled_.empty()) return spilled_;
  return {inline_.data(), count_};
}

glm::vec3 ShakePath::At(float progress) const {
  const std::span<const glm::vec3> points = this->points();
  const float segments = static_cast<float>(points.size() - 1);
  const float position = std::clamp(progress, 0.0f, 1.0f) * segments;
  // Progress 1 stays in the last segment with fraction 1, so index + 1 is never past the end.
  const size_t index = std::min(static_cast<size_t>(position), points.size() - 2);
  const float fraction = position - static_cast<float>(index);
  if (fraction >= 1) return points[index + 1];
  return points[index] + (points[index + 1] - points[index]) * fraction;
}

}  // namespace engine
