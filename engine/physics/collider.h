#pragma once

#include <cstdint>

#include "engine/physics/world_shape.h"
#include "engine/scene/component.h"

namespace engine {

class PhysicsWorld;

// Base of the trigger shapes. A collider joins the engine's physics world as it is constructed,
// so one made inside a template or builder, or on an inactive object, is known at once and
// keeps its place in creation order; it leaves as it is destroyed.
class Collider : public Component {
 public:
  Collider();
  ~Collider() override;

  // Only pairs with at least one trigger report OnTriggerEnter; every collider answers queries.
  bool isTrigger() const { return isTrigger_; }
  void SetTrigger(bool isTrigger) { isTrigger_ = isTrigger; }

  // Enabled, on an active object, and not waiting to be destroyed at the end of the frame.
  bool inPlay() const;

  // The shape in world space, from the object's Transform as it stands now.
  virtual WorldShape worldShape() const = 0;

  // A deactivated or disabled collider forgets its contacts, so it can enter again later.
  void OnDisable() override;

 protected:
  // The point `center` of the object's local space in the world.
  glm::vec3 WorldCenter(const glm::vec3& center) const;

 private:
  friend class PhysicsWorld;

  void InPlayChanged() override;

  PhysicsWorld& physics_;
  uint64_t serial_ = 0;  // creation order among colliders
  bool isTrigger_ = true;
  bool reportedBadShape_ = false;
};

}  // namespace engine
