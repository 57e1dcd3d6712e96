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
}

void PhysicsWorld::Unregister(Collider& collider) {
  const auto found =
      std::lower_bound(colliders_.begin(), colliders_.end(), collider.serial_,
                       [](const Collider* c, uint64_t serial) { return c->serial_ < serial; });
  Check(found != colliders_.end() && *found == &collider, "a collider left without joining");
  colliders_.erase(found);
  ForgetContacts(collider);
}

void PhysicsWorld::ForgetContacts(const Collider& collider) {
  const uint64_t serial = collider.serial_;
  std::erase_if(contacts_,
                [serial](const Contact& c) { return c.first == serial || c.second == serial; });
}

std::vector<PhysicsWorld::Candidate> PhysicsWorld::GatherCandidates() const {
  std::vector<Candidate> candidates;
  candidates.reserve(colliders_.size());
  for (Collider* collider : colliders_) {
    if (!collider->inPlay()) continue;
    const WorldShape shape = collider->worldShape();
    if (!shape.finite()) {
      // Reported once: a broken position would otherwise flood the log every step.
      if (!collider->reportedBadShape_) {
        collider->reportedBadShape_ = true;
        DebugLog::Log("a collider on " + collider->gameObject().name() +
                      " has a non-finite position or size and is left out of physics");
      }
      continue;
    }
    candidates.push_back({collider, shape, shape.bounds()});
  }
  return candidates;
}

int PhysicsWorld::SweepAxis(const std::vector<Candidate>& candidates) {
  if (candidates.empty()) return 0;
  glm::vec3 low = candidates.front().shape.center();
  glm::vec3 high = low;
  for (const Candidate& candidate : candidates) {
    low = glm::min(low, candidate.shape.center());
    high = glm::max(high, candidate.shape.center());
  }
  const glm::vec3 spread = high - low;
  if (spread.x >= spread.y && spread.x >= spread.z) return 0;
  return spread.y >= spread.z ? 1 : 2;
}

std::vector<std::pair<size_t, size_t>> PhysicsWorld::FindOverlaps(
    const std::vector<Candidate>& candidates) {
  // Sort and sweep along the axis the shapes spread over most: only shapes whose spans on it
  // meet are tested further.
  const int axis = SweepAxis(candidates);
  // Bounds are copied next to each other so that the sweep runs over contiguous memory.
  struct Span {
    WorldShape::Bounds bounds;
    size_t index;
  };
  std::vector<Span> spans;
  spans.reserve(candidates.size());
  for (size_t i = 0; i < candidates.size(); ++i) spans.push_back({candidates[i].bounds, i});
  std::sort(spans.begin(), spans.end(), [axis](const Span& a, const Span& b) {
    const float am = a.bounds.min[axis];
    const float bm = b.bounds.min[axis];
    return am != bm ? am < bm : a.index < b.index;
  });

  std::vector<std::pair<size_t, size_t>> overlaps;
  for (size_t i = 0; i < spans.size(); ++i) {
    const float reach = spans[i].bounds.max[axis];
    for (size_t j = i + 1; j < spans.size() && spans[j].bounds.min[axis] <= reach; ++j) {
      if (!spans[i].bounds.Overlaps(spans[j].bounds)) continue;
      const Candidate& a = candidates[spans[i].index];
      const Candidate& b = candidates[spans[j].index];
      if (&a.collider->gameObject() == &b.collider->gameObject()) continue;
      if (!a.collider->isTrigger() && !b.collider->isTrigger()) continue;
      if (!a.shape.Overlaps(b.shape)) continue;
      overlaps.push_back(std::minmax(spans[i].index, spans[j].index));
    }
  }
  // Candidates are in creation order, so sorting their indexes sorts the pairs by it.
  std::sort(overlaps.begin(), overlaps.end());
  return overlaps;
}

void PhysicsWorld::Step() {
  const std::vector<Candidate> candidates = GatherCandidates();
  const auto overlaps = FindOverlaps(candidates);

  std::vector<Contact> current;
  current.reserve(overlaps.size());
  for (const auto& [a, b] : overlaps) {
    current.emplace_back(candidates[a].collider->serial_, candidates[b].collider->serial_);
  }
  // Both lists are sorted, so a merge finds the pairs that were not touching before.
  std::vector<Entering> entering;
  size_t previous = 0;
  for (size_t k = 0; k < current.size(); ++k) {
    while (previous < contacts_.size() && contacts_[previous] < current[k]) ++previous;
    if (previous < contacts_.size() && contacts_[previous] == current[k]) continue;
    entering.push_back({Ref<Collider>(candidates[overlaps[k].first].collider),
                        Ref<Collider>(candidates[overlaps[k].second].collider)});
  }
  // Recorded before any hook runs: hooks that disable a collider then drop its contacts.
  contacts_ = std::move(current);

  for (const Entering& pair : entering) {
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
  for (const Candidate& candidate : GatherCandidates()) {
    if (candidate.shape.Overlaps(query)) found.push_back(candidate.collider);
  }
  return found;
}

}  // namespace engine
