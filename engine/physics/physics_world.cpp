#include "engine/physics/physics_world.h"

#include <algorithm>
#include <cmath>

#include "engine/core/check.h"
#include "engine/core/debug_log.h"
#include "engine/physics/collider.h"
#include "engine/scene/game_object.h"

namespace engine {

void PhysicsWorld::Register(Collider& collider) {
  collider.serial_ = nextSerial_++;
  colliders_.push_back(&collider);
  // Every collider may be a candidate: their lists make room now, while one is being made.
  const auto atLeast = [count = colliders_.size()](auto& list) {
    if (list.capacity() < count) list.reserve(std::max(count, list.capacity() * 2));
  };
  atLeast(candidates_);
  atLeast(spans_);
}

void PhysicsWorld::Unregister(Collider& collider) {
  const auto found =
      std::lower_bound(colliders_.begin(), colliders_.end(), collider.serial_,
                       [](const Collider* c, uint64_t serial) { return c->serial_ < serial; });
  Check(found != colliders_.end() && *found == &collider, "a collider left without joining");
  colliders_.erase(found);
  inPlay_.Remove(collider);
  ForgetContacts(collider);
}

void PhysicsWorld::InPlayChanged(Collider& collider) {
  inPlay_.Follow(collider);
}

void PhysicsWorld::ForgetContacts(const Collider& collider) {
  const uint64_t serial = collider.serial_;
  std::erase_if(contacts_,
                [serial](const Contact& c) { return c.first == serial || c.second == serial; });
}

bool PhysicsWorld::ShapeInPlay(Collider& collider, WorldShape& shape) {
  if (!collider.inPlay()) return false;
  shape = collider.worldShape();
  if (shape.finite()) return true;
  // Reported once: a broken position would otherwise flood the log every step.
  if (!collider.reportedBadShape_) {
    collider.reportedBadShape_ = true;
    DebugLog::Log("a collider on " + collider.gameObject().name() +
                  " has a non-finite position or size and is left out of physics");
  }
  return false;
}

void PhysicsWorld::GatherCandidates() {
  candidates_.clear();
  WorldShape shape = WorldShape::Sphere(glm::vec3(0), 0);
  for (Collider* collider : inPlay_.inPlay()) {
    if (ShapeInPlay(*collider, shape)) candidates_.push_back({collider, shape, shape.bounds()});
  }
}

int PhysicsWorld::SweepAxis() const {
  if (candidates_.empty()) return 0;
  glm::vec3 low = candidates_.front().shape.center();
  glm::vec3 high = low;
  for (const Candidate& candidate : candidates_) {
    low = glm::min(low, candidate.shape.center());
    high = glm::max(high, candidate.shape.center());
  }
  const glm::vec3 spread = high - low;
  if (spread.x >= spread.y && spread.x >= spread.z) return 0;
  return spread.y >= spread.z ? 1 : 2;
}

void PhysicsWorld::FindOverlaps() {
  // Sort and sweep along the axis the shapes spread over most: only shapes whose spans on it
  // meet are tested further.
  const int axis = SweepAxis();
  spans_.clear();
  for (size_t i = 0; i < candidates_.size(); ++i) spans_.push_back({candidates_[i].bounds, i});
  std::sort(spans_.begin(), spans_.end(), [axis](const Span& a, const Span& b) {
    const float am = a.bounds.min[axis];
    const float bm = b.bounds.min[axis];
    return am != bm ? am < bm : a.index < b.index;
  });

  overlaps_.clear();
  for (size_t i = 0; i < spans_.size(); ++i) {
    const float reach = spans_[i].bounds.max[axis];
    for (size_t j = i + 1; j < spans_.size() && spans_[j].bounds.min[axis] <= reach; ++j) {
      if (!spans_[i].bounds.Overlaps(spans_[j].bounds)) continue;
      const Candidate& a = candidates_[spans_[i].index];
      const Candidate& b = candidates_[spans_[j].index];
      if (&a.collider->gameObject() == &b.collider->gameObject()) continue;
      if (!a.collider->isTrigger() && !b.collider->isTrigger()) continue;
      if (!a.shape.Overlaps(b.shape)) continue;
      growth_.Append(overlaps_, std::minmax(spans_[i].index, spans_[j].index));
    }
  }
  // Candidates are in creation order, so sorting their indexes sorts the pairs by it.
  std::sort(overlaps_.begin(), overlaps_.end());
}

void PhysicsWorld::Step() {
  GatherCandidates();
  FindOverlaps();

  current_.clear();
  for (const auto& [a, b] : overlaps_) {
    growth_.Append(current_, candidates_[a].collider->serial_, candidates_[b].collider->serial_);
  }
  // Both lists are sorted, so a merge finds the pairs that were not touching before.
  entering_.clear();
  size_t previous = 0;
  for (size_t k = 0; k < current_.size(); ++k) {
    while (previous < contacts_.size() && contacts_[previous] < current_[k]) ++previous;
    if (previous < contacts_.size() && contacts_[previous] == current_[k]) continue;
    // Braced: clang 14 (the fuzz build) has no parenthesised aggregate init.
    growth_.Append(entering_, Entering{Ref<Collider>(candidates_[overlaps_[k].first].collider),
                                       Ref<Collider>(candidates_[overlaps_[k].second].collider)});
  }
  // Recorded before any hook runs: hooks that disable a collider then drop its contacts.
  contacts_.swap(current_);

  for (const Entering& pair : entering_) {
    // A collider deactivated, disabled or destroyed by an earlier hook takes no new pairs.
    if (!pair.first || !pair.second) continue;
    if (!pair.first->inPlay() || !pair.second->inPlay()) continue;
    Deliver(pair.first, pair.second);
    if (pair.first && pair.second && pair.second->inPlay()) {
      Deliver(pair.second, pair.first);
    }
  }
}

void PhysicsWorld::Deliver(const Ref<Collider>& receiver, const Ref<Collider>& other) {
  GameObject& object = receiver->gameObject();
  // Components added by these hooks did not exist when the pair met; later pairs reach them.
  const size_t count = object.components().size();
  for (size_t i = 0; i < count; ++i) {
    // An unloaded scene frees objects at once; stop before touching them.
    if (!receiver || !other || i >= object.components().size()) return;
    if (object.destroyed()) return;  // a hook destroyed it: it is out of play
    Component& component = *object.components()[i];
    if (component.isActiveAndEnabled()) component.OnTriggerEnter(*other);
  }
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(const glm::vec3& center, float radius) const {
  std::vector<Collider*> found;
  if (!std::isfinite(radius) || radius < 0 || !std::isfinite(center.x) ||
      !std::isfinite(center.y) || !std::isfinite(center.z)) {
    DebugLog::Log("OverlapSphere needs a finite centre and a finite, non-negative radius");
    return found;
  }
  const WorldShape query = WorldShape::Sphere(center, radius);
  WorldShape shape = query;
  for (Collider* collider : inPlay_.inPlay()) {
    if (ShapeInPlay(*collider, shape) && shape.Overlaps(query)) found.push_back(collider);
  }
  return found;
}

}  // namespace engine
