#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/growth_count.h"
#include "engine/physics/world_shape.h"
#include "engine/scene/in_play_index.h"
#include "engine/scene/ref.h"

namespace engine {

class Collider;

// Trigger colliders and their enter events. Everything here goes by the colliders' creation
// order, never by address, so a run replays the same.
class PhysicsWorld {
 public:
  PhysicsWorld() = default;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // Trigger detection after a fixed step's FixedUpdate: every pair of colliders in play (see
  // Collider::inPlay) that starts to overlap calls OnTriggerEnter on the enabled components of
  // both objects, pairs in creation order, the earlier collider's object first. A pair whose
  // collider a hook took out of play is skipped, but once a pair's first side has been told,
  // its other side is told too if its own collider is still in play.
  void Step();

  // Colliders in play that touch the sphere, triggers or not, in creation order.
  std::vector<Collider*> OverlapSphere(const glm::vec3& center, float radius) const;

  // Every collider that exists, active or not, in creation order.
  const std::vector<Collider*>& colliders() const { return colliders_; }
  // How often a step's pair lists took more room: only at a new peak of overlapping pairs.
  uint64_t growthCount() const { return growth_.count(); }

 private:
  friend class Collider;

  struct Candidate {
    Collider* collider;
    WorldShape shape;
    WorldShape::Bounds bounds;
  };
  // Serials of a pair that overlapped at the last step, the earlier collider first.
  using Contact = std::pair<uint64_t, uint64_t>;
  struct Entering {
    Ref<Collider> first;
    Ref<Collider> second;
  };

  // Bounds copied next to each other so that the sweep runs over contiguous memory.
  struct Span {
    WorldShape::Bounds bounds;
    size_t index;
  };

  void Register(Collider& collider);
  void Unregister(Collider& collider);
  void ForgetContacts(const Collider& collider);
  void InPlayChanged(Collider& collider);

  // The collider's shape if it takes part now: in play and finite.
  static bool ShapeInPlay(Collider& collider, WorldShape& shape);
  void GatherCandidates();
  int SweepAxis() const;
  // Overlapping pairs as indexes into candidates_, sorted by creation order, into overlaps_.
  void FindOverlaps();
  static void Deliver(const Ref<Collider>& receiver, const Ref<Collider>& other);

  std::vector<Collider*> colliders_;  // sorted by serial
  // Those enabled on active objects, in creation order, which is their serial order too: a
  // collider gets both as AddComponent makes it. Only these can take part in a step.
  InPlayIndex<Collider> inPlay_;
  std::vector<Contact> contacts_;  // sorted
  uint64_t nextSerial_ = 1;

  // Each step's working lists, kept so that a step in steady play allocates nothing.
  std::vector<Candidate> candidates_;
  std::vector<Span> spans_;
  std::vector<std::pair<size_t, size_t>> overlaps_;
  std::vector<Contact> current_;
  std::vector<Entering> entering_;
  GrowthCount growth_;
};

}  // namespace engine
