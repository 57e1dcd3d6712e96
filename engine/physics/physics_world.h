#pragma once

namespace engine {

// Trigger colliders and their enter events.
class PhysicsWorld {
 public:
  PhysicsWorld() = default;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // Trigger detection after a fixed step's FixedUpdate.
  void Step();
};

}  // namespace engine
