/*
 * Computes placements in a tree of transforms and keeps the results until the node or something
 * above it changes. Setters write local values and call InvalidateWorld; world getters go through
 * Cached, which recomputes on demand from the parent's world values. World setters convert their
 * argument into the parent's space and then use the local setters. Parent and child links are
 * plain pointers that SetParent, Detach and the destructor keep in step.
 */
#include "engine/scene/transform.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

#include "engine/core/check.h"
#include "engine/scene/game_object.h"

namespace engine {
namespace {

bool Finite(const glm::vec3& v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Compares bits because 0.0f == -0.0f is true, while the shortcuts below depend on the sign of a
// zero.
bool PositiveZero(float value) {
  return std::bit_cast<uint32_t>(value) == 0;
}

bool NegativeZero(float value) {
  return std::bit_cast<uint32_t>(value) == 0x80000000u;
}

}  // namespace

glm::quat EulerToQuat(const glm::vec3& degrees) {
  const glm::vec3 r = glm::radians(degrees);
  const glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
  const glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
  const glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
  return qy * qx * qz;
}

glm::vec3 QuatToEuler(const glm::quat& q) {
  // Inverse of y * x * z, angles in [0, 360).
  const glm::mat3 m = glm::mat3_cast(q);
  // Element [2][1] is minus the sine of x. Rounding can carry it slightly past 1, where asin would
  // give NaN, hence the clamp.
  const float sx = std::clamp(-m[2][1], -1.0f, 1.0f);
  // asin covers only -90 to 90 degrees, so other pitches return as an equal rotation with
  // different angles: (100, 0, 0) reads back as about (80, 180, 180).
  float x = std::asin(sx);
  float y, z;
  // Beyond about 89.2 degrees of pitch, y and z turn around almost the same axis and cannot be
  // told apart. The other branch sets z to 0 and gives the whole turn to y.
  if (std::abs(sx) < 0.9999f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0;
  }
  auto wrap = [](float deg) {
    deg = std::fmod(deg, 360.0f);
    return deg < 0 ? deg + 360.0f : deg;
  };
  return {wrap(glm::degrees(x)), wrap(glm::degrees(y)), wrap(glm::degrees(z))};
}

Transform::~Transform() {
  // Children are not destroyed here: they become roots and keep their local values, so their world
  // placement may change.
  for (Transform* child : children_) {
    child->parent_ = nullptr;
    child->InvalidateWorld();
  }
  Detach();
}

void Transform::InvalidateWorld() {
  if (stale_) return;
  stale_ = true;
  cached_ = 0;
  for (Transform* child : children_) child->InvalidateWorld();
}

void Transform::LeaveStale() const {
  if (!stale_) return;
  // A node may be fresh only under fresh ancestors. If just this one were cleared under a stale
  // parent, the parent's next move would stop at its own flag and this node would keep its old
  // world position.
  if (parent_) parent_->LeaveStale();
  stale_ = false;
}

// Computes with the very formula used without a cache, so cached values are bit for bit the same.
template <class Value, class Compute>
const Value& Transform::Cached(CachedValue which, Value& slot, Compute compute) const {
  if (cached_ & which) return slot;
  LeaveStale();
  slot = compute();
  cached_ |= which;
  return slot;
}

// A level with position +0, a unit rotation and scale 1 maps a finite point to itself plus 0:
// nonzero coordinates come out unchanged and zeros come out +0, whatever their sign was, since
// the +0 position is added last. The other way, nonzero and +0 coordinates pass unchanged
// (only a -0 may come out either way). So a chain of such levels is skipped with exactly the
// numbers the full formulas give.
bool Transform::localIdentity() const {
  return PositiveZero(localPosition_.x) && PositiveZero(localPosition_.y) &&
         PositiveZero(localPosition_.z) && localRotation_.w == 1.0f && localRotation_.x == 0.0f &&
         localRotation_.y == 0.0f && localRotation_.z == 0.0f && localScale_ == glm::vec3(1);
}

// Such a level maps a finite point p to exactly localPosition + p, as long as no coordinate of
// the position is -0 (a -0 there may give either zero where p has a zero). The other way, p
// minus the position is exact where it holds no -0.
bool Transform::translationOnly() const {
  return Cached(kTranslationOnly, translationOnly_, [this] {
    return !NegativeZero(localPosition_.x) && !NegativeZero(localPosition_.y) &&
           !NegativeZero(localPosition_.z) && localRotation_.w == 1.0f &&
           localRotation_.x == 0.0f && localRotation_.y == 0.0f && localRotation_.z == 0.0f &&
           localScale_ == glm::vec3(1);
  });
}

bool Transform::worldIdentity() const {
  return Cached(kIdentity, worldIdentity_,
                [this] { return localIdentity() && (!parent_ || parent_->worldIdentity()); });
}

glm::vec3 Transform::localEulerAngles() const {
  return QuatToEuler(localRotation_);
}
void Transform::SetLocalEulerAngles(const glm::vec3& degrees) {
  SetLocalRotation(EulerToQuat(degrees));
}

glm::vec3 Transform::position() const {
  return Cached(kPosition, worldPosition_, [this] {
    return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
  });
}

void Transform::SetPosition(const glm::vec3& world) {
  SetLocalPosition(parent_ ? parent_->InverseTransformPoint(world) : world);
}

glm::quat Transform::rotation() const {
  return Cached(kRotation, worldRotation_,
                [this] { return parent_ ? parent_->rotation() * localRotation_ : localRotation_; });
}

void Transform::SetRotation(const glm::quat& world) {
  SetLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * world : world);
}

glm::vec3 Transform::eulerAngles() const {
  return QuatToEuler(rotation());
}
void Transform::SetEulerAngles(const glm::vec3& degrees) {
  SetRotation(EulerToQuat(degrees));
}

// A product per axis that ignores rotation: under a parent scaled (2, 1, 1), a child turned 90
// degrees about z still reads (2, 1, 1), although its own y axis is the stretched one.
glm::vec3 Transform::lossyScale() const {
  return Cached(kScale, worldScale_,
                [this] { return parent_ ? parent_->lossyScale() * localScale_ : localScale_; });
}

glm::mat4 Transform::localToWorldMatrix() const {
  return Cached(kMatrix, worldMatrix_, [this] {
    glm::mat4 local = glm::translate(glm::mat4(1), localPosition_) *
                      glm::mat4_cast(localRotation_) * glm::scale(glm::mat4(1), localScale_);
    return parent_ ? parent_->localToWorldMatrix() * local : local;
  });
}

// Climbs from this level to the root. For an unrotated, unscaled transform at local (1, 0, 0)
// under a parent at (5, 0, 0) scaled by 2, the point (1, 0, 0) becomes (2, 0, 0) and then 5 + 2 *
// 2 = 9 on x.
glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
  glm::vec3 point = local;
  for (const Transform* t = this; t; t = t->parent_) {
    // Infinity times zero is NaN in the full formula, so a non-finite point must not take a
    // shortcut.
    if (!Finite(point)) {
      point = t->localPosition_ + t->localRotation_ * (t->localScale_ * point);
    } else if (t->worldIdentity()) {
      // Every level above is an identity too, so the walk can end; adding +0 turns a -0 into the
      // +0 the full chain gives.
      return point + glm::vec3(0.0f);
    } else if (t->translationOnly()) {
      point = t->localPosition_ + point;
    } else {
      point = t->localPosition_ + t->localRotation_ * (t->localScale_ * point);
    }
  }
  return point;
}

const glm::quat& Transform::inverseLocalRotation() const {
  if (!inverseRotationKnown_) {
    inverseLocalRotation_ = glm::inverse(localRotation_);
    inverseRotationKnown_ = true;
  }
  return inverseLocalRotation_;
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
  const bool passesUnchanged =
      Finite(world) && !NegativeZero(world.x) && !NegativeZero(world.y) && !NegativeZero(world.z);
  if (passesUnchanged && worldIdentity()) return world;
  // Undoes the ancestors from the root down before this level. For the example in TransformPoint,
  // 9 becomes (9 - 5) / 2 = 2 in the parent, then 2 - 1 = 1 here.
  const glm::vec3 inParent = parent_ ? parent_->InverseTransformPoint(world) : world;
  if (translationOnly()) {
    const glm::vec3 moved = inParent - localPosition_;
    if (Finite(moved) && !NegativeZero(moved.x) && !NegativeZero(moved.y) &&
        !NegativeZero(moved.z)) {
      return moved;
    }
  }
  const glm::vec3 unrotated = inverseLocalRotation() * (inParent - localPosition_);
  // Dividing by exactly 1 changes nothing, and most scales are 1.
  auto safeDivide = [](float a, float b) { return b == 0 ? 0.0f : b == 1 ? a : a / b; };
  return {safeDivide(unrotated.x, localScale_.x), safeDivide(unrotated.y, localScale_.y),
          safeDivide(unrotated.z, localScale_.z)};
}

void Transform::LookAt(const glm::vec3& target, const glm::vec3& worldUp) {
  const glm::vec3 direction = target - position();
  // The limit is on squared length, so a target within a millionth of a unit leaves the rotation
  // alone; normalizing a zero vector would give NaN.
  if (glm::dot(direction, direction) < 1e-12f) return;
  SetRotation(glm::quatLookAtLH(glm::normalize(direction), worldUp));
}

void Transform::Detach() {
  if (!parent_) return;
  auto& siblings = parent_->children_;
  siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  parent_ = nullptr;
  InvalidateWorld();
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == parent_) return;
  // A loop of parents would make each walk to the root endless.
  for (Transform* p = parent; p; p = p->parent_) {
    if (p == this) {
      Fatal("a transform cannot become a child of itself or of its own children");
    }
  }
  // World values must be read before the links change; afterwards they would come from the new
  // parent.
  const glm::vec3 worldPosition = position();
  const glm::quat worldRotation = rotation();
  const glm::vec3 worldScale = lossyScale();
  const bool wasActive = gameObject().activeInHierarchy();
  Detach();
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  // Detach returns early for a former root, so its cached world values are dropped here.
  InvalidateWorld();
  if (worldPositionStays) {
    SetPosition(worldPosition);
    SetRotation(worldRotation);
    const glm::vec3 parentScale = parent_ ? parent_->lossyScale() : glm::vec3(1);
    auto safeDivide = [](float a, float b) { return b == 0 ? 0.0f : a / b; };
    SetLocalScale({safeDivide(worldScale.x, parentScale.x), safeDivide(worldScale.y, parentScale.y),
                   safeDivide(worldScale.z, parentScale.z)});
  }
  // Last, so whatever it sets off sees the new parent and the final placement.
  gameObject().HierarchyChanged(wasActive);
}

Transform& Transform::GetChild(size_t index) const {
  Check(index < children_.size(), "child index out of range");
  return *children_[index];
}

int Transform::GetSiblingIndex() const {
  if (!parent_) return 0;
  const auto& siblings = parent_->children_;
  return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Transform::SetAsLastSibling() {
  if (!parent_) return;
  auto& siblings = parent_->children_;
  siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  siblings.push_back(this);
}

void Transform::SetAsFirstSibling() {
  if (!parent_) return;
  auto& siblings = parent_->children_;
  siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  siblings.insert(siblings.begin(), this);
}

Transform* Transform::Find(std::string_view path) const {
  const size_t slash = path.find('/');
  const std::string_view head = path.substr(0, slash);
  for (Transform* child : children_) {
    if (child->gameObject().name() != head) continue;
    if (slash == std::string_view::npos) return child;
    // A failed branch does not end the search: with two children named A, the second is tried when
    // the first has no B for "A/B".
    if (Transform* found = child->Find(path.substr(slash + 1))) return found;
  }
  return nullptr;
}

bool Transform::IsChildOf(const Transform& ancestor) const {
  // Starts at this transform, so it counts as a child of itself.
  for (const Transform* p = this; p; p = p->parent_) {
    if (p == &ancestor) return true;
  }
  return false;
}

}  // namespace engine
