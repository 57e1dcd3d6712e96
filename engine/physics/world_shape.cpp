#include "engine/physics/world_shape.h"

#include <cmath>

namespace engine {

WorldShape WorldShape::Sphere(const glm::vec3& center, float radius) {
  return WorldShape(Kind::kSphere, center, glm::vec3(radius), glm::mat3(1));
}

WorldShape WorldShape::Box(const glm::vec3& center, const glm::vec3& halfExtents,
                           const glm::quat& rotation) {
  return WorldShape(Kind::kBox, center, halfExtents, glm::mat3_cast(glm::normalize(rotation)));
}

WorldShape::Bounds WorldShape::bounds() const {
  if (kind_ == Kind::kSphere) return {center_ - radius(), center_ + radius()};
  // Each world axis spans the box's half extents projected onto it.
  const glm::mat3 magnitudes(glm::abs(axes_[0]), glm::abs(axes_[1]), glm::abs(axes_[2]));
  const glm::vec3 reach = magnitudes * halfExtents_;
  return {center_ - reach, center_ + reach};
}

bool WorldShape::finite() const {
  auto isFinite = [](const glm::vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
  };
  // A sphere's axes are always the unit ones and its half extents its radius three times.
  if (kind_ == Kind::kSphere) return isFinite(center_) && std::isfinite(halfExtents_.x);
  return isFinite(center_) && isFinite(halfExtents_) && isFinite(axes_[0]) && isFinite(axes_[1]) &&
         isFinite(axes_[2]);
}

bool WorldShape::Overlaps(const WorldShape& other) const {
  if (kind_ == Kind::kSphere && other.kind_ == Kind::kSphere) return SpheresOverlap(*this, other);
  if (kind_ == Kind::kSphere) return SphereBoxOverlap(*this, other);
  if (other.kind_ == Kind::kSphere) return SphereBoxOverlap(other, *this);
  return BoxesOverlap(*this, other);
}

bool WorldShape::SpheresOverlap(const WorldShape& a, const WorldShape& b) {
  const glm::vec3 offset = b.center_ - a.center_;
  const float reach = a.radius() + b.radius();
  return glm::dot(offset, offset) <= reach * reach;
}

bool WorldShape::SphereBoxOverlap(const WorldShape& sphere, const WorldShape& box) {
  // The sphere's centre in the box's frame, then the nearest point of the box to it.
  const glm::vec3 local = glm::transpose(box.axes_) * (sphere.center_ - box.center_);
  const glm::vec3 nearest = glm::clamp(local, -box.halfExtents_, box.halfExtents_);
  const glm::vec3 gap = local - nearest;
  return glm::dot(gap, gap) <= sphere.radius() * sphere.radius();
}

bool WorldShape::BoxesOverlap(const WorldShape& a, const WorldShape& b) {
  // Separating axis test over the 15 candidate axes, in a's frame.
  constexpr float kParallel = 1e-6f;
  const glm::vec3& ha = a.halfExtents_;
  const glm::vec3& hb = b.halfExtents_;
  glm::mat3 r;     // r[i][j] = a.axis(i) . b.axis(j)
  glm::mat3 absR;  // padded so that near-parallel edges yield no false separating axis
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) {
      r[i][j] = glm::dot(a.axes_[i], b.axes_[j]);
      absR[i][j] = std::abs(r[i][j]) + kParallel;
    }
  }
  const glm::vec3 d = b.center_ - a.center_;
  const glm::vec3 t(glm::dot(d, a.axes_[0]), glm::dot(d, a.axes_[1]), glm::dot(d, a.axes_[2]));

  for (int i = 0; i < 3; ++i) {
    const float rb = hb[0] * absR[i][0] + hb[1] * absR[i][1] + hb[2] * absR[i][2];
    if (std::abs(t[i]) > ha[i] + rb) return false;
  }
  for (int j = 0; j < 3; ++j) {
    const float ra = ha[0] * absR[0][j] + ha[1] * absR[1][j] + ha[2] * absR[2][j];
    const float distance = std::abs(t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j]);
    if (distance > ra + hb[j]) return false;
  }
  for (int i = 0; i < 3; ++i) {
    const int i1 = (i + 1) % 3;
    const int i2 = (i + 2) % 3;
    for (int j = 0; j < 3; ++j) {
      const int j1 = (j + 1) % 3;
      const int j2 = (j + 2) % 3;
      // Axis a(i) x b(j).
      const float ra = ha[i1] * absR[i2][j] + ha[i2] * absR[i1][j];
      const float rb = hb[j1] * absR[i][j2] + hb[j2] * absR[i][j1];
      const float distance = std::abs(t[i2] * r[i1][j] - t[i1] * r[i2][j]);
      if (distance > ra + rb) return false;
    }
  }
  return true;
}

}  // namespace engine
