#pragma once

#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/scene/component.h"

namespace engine {

// Position, rotation and scale relative to the parent, and the place in the hierarchy.
// Every GameObject has exactly one, its first component.
class Transform final : public Component {
 public:
  using ChildList = std::vector<Transform*, PoolAllocator<Transform*>>;

  // The children's list lives in `pool` (the world's; null for the heap).
  explicit Transform(RoutineFramePool* pool) : children_(PoolAllocator<Transform*>(pool)) {}
  ~Transform() override;

  glm::vec3 localPosition() const { return localPosition_; }
  void SetLocalPosition(const glm::vec3& p) {
    localPosition_ = p;
    InvalidateWorld();
  }
  glm::quat localRotation() const { return localRotation_; }
  void SetLocalRotation(const glm::quat& r) {
    localRotation_ = r;
    inverseRotationKnown_ = false;
    InvalidateWorld();
  }
  glm::vec3 localScale() const { return localScale_; }
  void SetLocalScale(const glm::vec3& s) {
    localScale_ = s;
    InvalidateWorld();
  }
  // Euler angles in degrees, applied z, x, y as the usual game convention.
  glm::vec3 localEulerAngles() const;
  void SetLocalEulerAngles(const glm::vec3& degrees);

  glm::vec3 position() const;
  void SetPosition(const glm::vec3& world);
  glm::quat rotation() const;
  void SetRotation(const glm::quat& world);
  glm::vec3 eulerAngles() const;
  void SetEulerAngles(const glm::vec3& degrees);
  glm::vec3 lossyScale() const;

  glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }
  glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }
  glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }

  glm::mat4 localToWorldMatrix() const;
  glm::vec3 TransformPoint(const glm::vec3& local) const;
  glm::vec3 InverseTransformPoint(const glm::vec3& world) const;
  void Translate(const glm::vec3& world) { SetPosition(position() + world); }
  // Turns so that forward points at the target.
  void LookAt(const glm::vec3& target, const glm::vec3& worldUp = {0, 1, 0});

  Transform* parent() const { return parent_; }
  // Keeps the world placement unless `worldPositionStays` is false.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  size_t childCount() const { return children_.size(); }
  Transform& GetChild(size_t index) const;
  const ChildList& children() const { return children_; }
  int GetSiblingIndex() const;
  void SetAsLastSibling();
  void SetAsFirstSibling();
  // A child by name, or by a path of names separated by '/'; inactive children count too.
  Transform* Find(std::string_view path) const;
  bool IsChildOf(const Transform& ancestor) const;

 private:
  friend class World;
  void Detach();

  // World values are asked far more often than placements change, so each is kept until this
  // transform or one above it moves. Stale implies every descendant is stale too, which lets a
  // change stop at the first stale node below it, and a read costs a flag test. A dirty flag
  // rather than a version per transform: a version check on a read would walk the parents, the
  // very walk the cache is there to avoid.
  enum CachedValue : uint8_t {
    kPosition = 1,
    kRotation = 2,
    kScale = 4,
    kMatrix = 8,
    kIdentity = 16,
    kTranslationOnly = 32
  };
  // True when this transform and all above it leave points where they are: most objects hang
  // under plain grouping nodes, and the conversions through such a chain skip it exactly.
  bool worldIdentity() const;
  bool localIdentity() const;
  // Neither turns nor scales, so a point through it only moves by the local position.
  bool translationOnly() const;
  void InvalidateWorld();
  void LeaveStale() const;
  template <class Value, class Compute>
  const Value& Cached(CachedValue which, Value& slot, Compute compute) const;
  // Every world-to-local conversion through this transform needs it.
  const glm::quat& inverseLocalRotation() const;

  glm::vec3 localPosition_{0};
  glm::quat localRotation_{1, 0, 0, 0};
  glm::vec3 localScale_{1};
  Transform* parent_ = nullptr;
  ChildList children_;

  mutable bool inverseRotationKnown_ = true;
  mutable glm::quat inverseLocalRotation_{1, 0, 0, 0};
  mutable bool stale_ = true;
  mutable uint8_t cached_ = 0;
  mutable glm::vec3 worldPosition_{0};
  mutable glm::quat worldRotation_{1, 0, 0, 0};
  mutable glm::vec3 worldScale_{1};
  mutable glm::mat4 worldMatrix_{1};
  mutable bool worldIdentity_ = true;
  mutable bool translationOnly_ = true;
};

glm::quat EulerToQuat(const glm::vec3& degrees);
glm::vec3 QuatToEuler(const glm::quat& rotation);

}  // namespace engine
