#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

// A collider's shape placed in the world: a sphere or an oriented box. Touching counts as
// overlapping, so a query or trigger never misses a shape that just grazes another.
class WorldShape {
 public:
  enum class Kind { kSphere, kBox };

  // An axis-aligned box around the shape, for the broad phase.
  struct Bounds {
    glm::vec3 min{0};
    glm::vec3 max{0};
    bool Overlaps(const Bounds& other) const {
      // Bitwise, not short-circuit: the broad phase runs this often and branches mispredict.
      return (min.x <= other.max.x) & (other.min.x <= max.x) & (min.y <= other.max.y) &
             (other.min.y <= max.y) & (min.z <= other.max.z) & (other.min.z <= max.z);
    }
  };

  static WorldShape Sphere(const glm::vec3& center, float radius);
  static WorldShape Box(const glm::vec3& center, const glm::vec3& halfExtents,
                        const glm::quat& rotation);

  Kind kind() const { return kind_; }
  const glm::vec3& center() const { return center_; }
  float radius() const { return halfExtents_.x; }
  const glm::vec3& halfExtents() const { return halfExtents_; }
  // Columns are the box's axes in world space.
  const glm::mat3& axes() const { return axes_; }

  Bounds bounds() const;
  // False for shapes holding NaN or infinity, which never overlap anything.
  bool finite() const;
  bool Overlaps(const WorldShape& other) const;

 private:
  WorldShape(Kind kind, const glm::vec3& center, const glm::vec3& halfExtents,
             const glm::mat3& axes)
      : kind_(kind), center_(center), halfExtents_(halfExtents), axes_(axes) {}

  static bool SpheresOverlap(const WorldShape& a, const WorldShape& b);
  static bool SphereBoxOverlap(const WorldShape& sphere, const WorldShape& box);
  static bool BoxesOverlap(const WorldShape& a, const WorldShape& b);

  Kind kind_;
  glm::vec3 center_;
  glm::vec3 halfExtents_;  // a sphere keeps its radius in x
  glm::mat3 axes_;
};

}  // namespace engine
