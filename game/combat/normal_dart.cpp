/*
 * Flies a pooled dart from InitDart until its time runs out or it passes the far end, then returns
 * it to the pool. InitDart resets the state of the last throw and starts separate routines for
 * spin and movement. They share members with the trigger handler: a bounce rewrites
 * targetDirection, which Move reads on every step, so the dart turns without a restart. The
 * isActive flag marks a dart in flight and guards both the hits and the return to the pool.
 */
#include "game/combat/normal_dart.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/engine.h"
#include "engine/physics/physics_world.h"
#include "engine/time/clock.h"
#include "game/combat/dart_pool.h"
#include "game/core/game_data.h"
#include "game/core/game_manager.h"
#include "game/core/game_prefab.h"
#include "game/core/run_stats.h"
#include "game/core/ui_util.h"

namespace game {
namespace {

constexpr float kSpinInterval = 0.02f;
constexpr float kFarEndZ = 25.0f;
// Distance per fixed step for each unit of moveSpeed: a flightSpeed of 10 moves the dart 0.5 units
// a step.
constexpr float kStepFactor = 0.05f;
constexpr int kPowerChance = 30;
constexpr float kBounceSearchRadius = 100.0f;
// A bounce takes the first monster in this distance band at once.
constexpr float kBounceNear = 5.0f;
constexpr float kBounceFar = 8.0f;

// Damage saturates rather than wrap: a bounce dart that finds no new target keeps its count and
// grows a tenth on every monster it passes.
int SaturatedDamage(int64_t damage) {
  return static_cast<int>(std::clamp<int64_t>(damage, std::numeric_limits<int32_t>::min(),
                                              std::numeric_limits<int32_t>::max()));
}

}  // namespace

void NormalDart::InitDart(const glm::vec3& direction, AllEnum::飞镖功能A组 kind, int bounceCount,
                          int attackValue, int flightSpeed, int endingSkillID) {
  GameData* data = GameData::InstanceOrNull();
  const int dartLevel = data ? data->当前飞镖等级 : 1;
  if (icon) {
    if (GamePrefab* prefab = GamePrefab::InstanceOrNull()) {
      icon->sprite =
          endingSkillID != 0 ? prefab->EndingDartImg(endingSkillID) : prefab->DartIcon(dartLevel);
    }
  }
  typeA = kind;
  count = bounceCount;
  // Degrees of spin per 0.02 s interval; the flight uses moveSpeed instead.
  speed = 35;
  moveSpeed = static_cast<float>(flightSpeed);
  damage =
      SaturatedDamage(static_cast<int64_t>(attackValue) + GameData::CalculateDartDamage(dartLevel));
  // Monsters picked in an earlier throw must be valid bounce targets again.
  hasPopedList.clear();
  // Set before the movement starts, as AddIntoPool does nothing for a dart that isn't active.
  isActive = true;
  if (RunStats* stats = RunStats::InstanceOrNull()) ++stats->darts_thrown;
  // A dart armed again while still flying must not spin twice as fast.
  StopRoutine(rotate_C);
  if (weapon) rotate_C = StartRoutine(Rotate(*weapon));
  StartMoving(direction, {});
}

void NormalDart::StartMoving(const glm::vec3& direction, std::function<void()> cb) {
  // Two movement routines would each push the dart and double its speed.
  StopRoutine(move_C);
  move_C = StartRoutine(
      Move(direction, transform(), DartPool::Instance().normalDartPool, std::move(cb)));
}

engine::Routine NormalDart::Rotate(engine::Transform& rotater) {
  engine::Ref<engine::Transform> blade(rotater);
  while (blade) {
    blade->SetLocalRotation(blade->localRotation() *
                            glm::angleAxis(glm::radians(speed), glm::vec3(0, 1, 0)));
    co_await engine::Wait(kSpinInterval);
  }
}

engine::Routine NormalDart::Move(glm::vec3 direction, engine::Transform& dartRoot, DartList& pool,
                                 std::function<void()> cb) {
  (void)cb;
  // Counted in whole steps, so 150 steps of 0.02 s are exactly the 3 s of flight.
  uint64_t steps = 0;
  double elapsed = 0;
  // Height is dropped, so a throw starts out level whatever the height of its aim point.
  targetDirection = glm::vec3(direction.x, 0, direction.z);
  while (true) {
    if (elapsed >= flyTime) {
      AddIntoPool(dartRoot.gameObject(), pool);
      co_return;
    }
    // A dart thrown at its own fire position has no way to go: it hangs until its time is up
    // instead of flying off along a NaN.
    if (glm::length(targetDirection) > 1e-6f) {
      const glm::vec3 step = glm::normalize(targetDirection) * (kStepFactor * moveSpeed);
      // The direction is taken in the parent's frame, so a rotated parent turns the flight with
      // it.
      const engine::Transform* frame = dartRoot.parent();
      dartRoot.SetPosition(dartRoot.position() + (frame ? frame->rotation() * step : step));
    }
    co_await engine::NextFixedStep();
    elapsed = static_cast<double>(++steps) * engine::Clock::kFixedStep;
    if (dartRoot.position().z > kFarEndZ) {
      AddIntoPool(dartRoot.gameObject(), pool);
      co_return;
    }
  }
}

void NormalDart::AddIntoPool(engine::GameObject& obj, DartList& pool) {
  // A dart goes back once per throw; a second entry in the pool would let two throws share one
  // dart.
  if (!isActive) return;
  isActive = false;
  obj.SetActive(false);
  pool.emplace_back(obj);
}

engine::Transform* NormalDart::PopNewTarget(engine::Collider& other) {
  const glm::vec3 dartPosition = transform().position();
  engine::Transform* best = nullptr;
  float bestDistance = 10000;
  // The search is centred on the struck monster, but the distances below are measured from the
  // dart.
  const auto nearby =
      engine().physics().OverlapSphere(other.transform().position(), kBounceSearchRadius);
  for (engine::Collider* candidate : nearby) {
    engine::Transform& place = candidate->transform();
    if (!candidate->gameObject().CompareTag("enemy")) continue;
    if (&place == &other.transform()) continue;
    bool popped = false;
    for (const auto& seen : hasPopedList) popped = popped || seen == &place;
    if (popped) continue;
    const float distance = glm::distance(dartPosition, place.position());
    // The first candidate strictly between 5 and 8 ends the search; without one, the nearest wins.
    // Distances met in the order 3, 12, 6 first keep 3, then settle on 6.
    if (distance > kBounceNear && distance < kBounceFar) {
      best = &place;
      break;
    }
    if (distance < bestDistance) {
      best = &place;
      bestDistance = distance;
    }
  }
  // A null entry from a search without result is harmless, since it matches no candidate.
  hasPopedList.emplace_back(best);
  // A bounce is used up only when a target was found; otherwise the dart keeps its direction and
  // its count.
  if (best && count > 0) {
    targetDirection = best->position() - dartPosition;
    count -= 1;
  }
  return best;
}

engine::Routine NormalDart::ShowGhostShadow() {
  ghostTrail_.Clear();
  while (GhostGroup) {
    ghostTrail_.Push(transform().position(), *GhostGroup);
    co_await engine::Wait(kSpinInterval);
  }
}

void NormalDart::OnTriggerEnter(engine::Collider& other) {
  if (!isActive || !other.gameObject().CompareTag("enemy")) return;
  switch (typeA) {
    case AllEnum::飞镖功能A组::普通:
    case AllEnum::飞镖功能A组::穿透:
      break;
    case AllEnum::飞镖功能A组::弹射:
      if (count >= 1) {
        PopNewTarget(other);
        // The tenth is cut to a whole number: 100 grows to 110 and then 121, while 9 stays 9.
        damage = SaturatedDamage(damage + static_cast<int64_t>(damage * 0.1));
      }
      break;
    default:
      // Other kinds leave here and so skip the chance of power below.
      return;
  }
  // Each counted hit has a 30 percent chance to add one power towards the ultimate.
  if (UIUtil::RandomPercent(kPowerChance)) {
    if (GameManager* manager = GameManager::InstanceOrNull()) manager->AddPower(1);
  }
}

}  // namespace game
