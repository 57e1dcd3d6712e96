/*
 * Runs the stage's scrolling and keeps the pools of things dropped on it. Awake starts the
 * FloorMove loop, which reads the shared floorMoveSpeed at every fixed step, while other routines
 * change that speed. Init brakes the floor to a stop and then walks the ninja group in; the end of
 * that walk sets the normal pace. A rush raises the speed, holds it and brings it back. The pool
 * helpers are static, so other owners can use them on lists of their own.
 */
#include "game/field/land_manager.h"

#include <algorithm>
#include <string>

#include "engine/core/debug_log.h"
#include "engine/tween/shortcuts.h"
#include "game/combat/player_controller.h"
#include "game/core/all_enum.h"
#include "game/core/game_value.h"
#include "game/core/sound_manager.h"

namespace game {
namespace {

// Room made once, ahead of the busiest field, so a pool never grows in play.
constexpr float kFloorResetZ = -50.0F;
constexpr float kWindResetZ = -12.8F;
const glm::vec3 kWindOrigin{0, 27, 0};
constexpr float kSpeedDownStep = 0.05F;
constexpr float kRushUpStep = 0.08F;
constexpr float kRushDownStep = 0.1F;

// Moves along the transform's own axis, by distance, ignoring its scale.
void TranslateSelf(engine::Transform& transform, const glm::vec3& localDelta) {
  transform.SetPosition(transform.position() + transform.rotation() * localDelta);
}

}  // namespace

void LandManager::Awake() {
  // Half as fast again as the normal pace; this is the speed that Init brakes from.
  floorMoveSpeed = GameValue::地板移动速度 * 1.5F;
  MakeRoomInPool(deadEffectPool);
  MakeRoomInPool(moneyPool);
  SlicePools();
  StartFloorMove();
}

void LandManager::Init() {
  // The callback runs many steps later, so it holds a Ref and checks it in case the manager is
  // gone by then.
  engine::Ref<LandManager> self(this);
  StartFloorSpeedDown(0, [self] {
    if (self) self->忍者入场();
  });
}

engine::Routine LandManager::FloorSpeedDown(float value, std::function<void()> callback) {
  (void)value;
  // From a speed of 3 this takes about 60 fixed steps. A floor already at rest skips the loop and
  // goes straight to the callback.
  while (floorMoveSpeed > 0) {
    floorMoveSpeed -= kSpeedDownStep;
    co_await engine::NextFixedStep();
  }
  if (callback) callback();
}

void LandManager::StartFloorSpeedDown(float value, std::function<void()> callback) {
  StartRoutine(FloorSpeedDown(value, std::move(callback)));
}

void LandManager::忍者入场() {
  if (!playerParent) {
    engine::DebugLog::Log("LandManager: no ninja group to walk in");
    return;
  }
  playerParent->SetPosition({0, 0, GameValue::忍者场外Z坐标});
  engine::Ref<LandManager> self(this);
  // The floor stands still during the walk and takes up its normal pace in one go when the group
  // arrives.
  engine::tween::MoveZ(*playerParent, GameValue::忍者位置Z坐标, 2.5F)
      .SetEase(engine::Ease::Linear)
      .OnComplete([self] {
        if (self) self->floorMoveSpeed = GameValue::地板移动速度;
      });
}

void LandManager::忍者出屏(std::function<void()> callback) {
  if (playerParent) {
    engine::tween::MoveZ(*playerParent, GameValue::忍者场外Z坐标, 5.0F)
        .SetEase(engine::Ease::Linear);
  } else {
    engine::DebugLog::Log("LandManager: no ninja group to walk off");
  }
  // The walk takes 5 seconds, so the callback comes a second before it ends. It comes without a
  // ninja group too.
  if (callback) engine::tween::DelayedCall(*this, 4.0F, std::move(callback));
}

engine::Routine LandManager::FloorMove() {
  while (true) {
    if (floor) {
      // At speed 4 the floor moves 0.2 a step, so from 0 it snaps back after about 250 steps. The
      // step that snaps back does not also move it.
      if (floor->position().z > kFloorResetZ) {
        TranslateSelf(*floor, {0, 0, -FloorStep()});
      } else {
        floor->SetLocalPosition({0, 0, 0});
      }
    }
    if (wind) {
      if (wind->position().z > kWindResetZ) {
        // The wind drifts even over a floor that stands still.
        TranslateSelf(*wind, {0, 0, -std::clamp(floorMoveSpeed, 1.0F, 100.0F) * 0.01F});
      } else {
        wind->SetLocalPosition(kWindOrigin);
      }
    }
    co_await engine::NextFixedStep();
  }
}

void LandManager::StartFloorMove() {
  StartRoutine(FloorMove());
}

engine::Routine LandManager::地板加速协程(float duringTime) {
  co_await engine::Wait(0.4);
  if (SoundManager* sound = SoundManager::InstanceOrNull()) {
    sound->PlaySound(AllEnum::音效类型::忍者脚步, 1.0F);
  }
  开启关闭忍者拖尾(true);
  if (playerParent) engine::tween::MoveZ(*playerParent, 0.0F, 1.5F);
  while (floorMoveSpeed < GameValue::地板加速移动速度) {
    floorMoveSpeed += kRushUpStep;
    co_await engine::NextFixedStep();
  }
  // The wait is split 40 to 60: a duringTime of 5 holds the trails for 2, then keeps the top speed
  // for 3 more while the group drops back to its usual place.
  co_await engine::Wait(duringTime * 0.4);
  开启关闭忍者拖尾(false);
  if (playerParent) {
    engine::tween::MoveZ(*playerParent, GameValue::忍者位置Z坐标, 2.0F)
        .SetEase(engine::Ease::InSine);
  }
  co_await engine::Wait(duringTime * 0.6);
  while (floorMoveSpeed > GameValue::地板移动速度) {
    floorMoveSpeed -= kRushDownStep;
    co_await engine::NextFixedStep();
  }
  // The last subtraction can land just under the normal pace; setting it exactly keeps repeated
  // rushes from shifting it.
  floorMoveSpeed = GameValue::地板移动速度;
}

void LandManager::开启地板加速(float duringTime) {
  StartRoutine(地板加速协程(duringTime));
}

void LandManager::开启关闭忍者拖尾(bool on) {
  if (!playerParent) return;
  for (engine::Transform* child : playerParent->children()) {
    auto* ninja = child->gameObject().GetComponent<PlayerController>();
    if (ninja && ninja->trailGroup) ninja->trailGroup->SetActive(on);
  }
}

void LandManager::ShowTargetMaker(engine::Transform& target) {
  if (!targetMaker) {
    engine::DebugLog::Log("LandManager: no target marker");
    return;
  }
  targetMaker->gameObject().SetActive(true);
  const glm::vec3 at = target.position();
  // Takes only x and z from the target, so the marker lies just above the floor whatever the
  // target's height.
  targetMaker->SetPosition({at.x, 0.1F, at.z});
  targetMaker->SetRotation(glm::quat(1, 0, 0, 0));
  targetMaker->SetLocalScale(glm::vec3(1));
}

void LandManager::CloseTargetMaker() {
  if (targetMaker) targetMaker->gameObject().SetActive(false);
}

std::map<int, std::vector<engine::Ref<engine::GameObject>>>& LandManager::SlicePools() {
  // Filled once with kinds 0 to 29; later calls return the same map, so idle slices are kept.
  if (slicePoolDic.empty()) {
    for (int kind = 0; kind < kSliceKinds; ++kind) MakeRoomInPool(slicePoolDic[kind]);
  }
  return slicePoolDic;
}

std::vector<engine::Ref<engine::GameObject>>* LandManager::SlicePool(int kind) {
  auto& pools = SlicePools();
  auto found = pools.find(kind);
  if (found == pools.end()) {
    engine::DebugLog::Log("LandManager: no slice pool for kind " + std::to_string(kind));
    return nullptr;
  }
  return &found->second;
}

engine::GameObject* LandManager::TakeFromPool(std::vector<engine::Ref<engine::GameObject>>& pool) {
  while (!pool.empty()) {
    // Takes the object that has been idle longest. Its entry goes before it is handed out, so
    // nobody else can get it, and entries whose object no longer exists are dropped on the way.
    engine::GameObject* object = pool.front().Get();
    pool.erase(pool.begin());
    if (object) return object;
  }
  return nullptr;
}

void LandManager::PutIntoPool(std::vector<engine::Ref<engine::GameObject>>& pool,
                              engine::GameObject& object) {
  // An object listed twice would be handed out to two drops at once.
  if (std::find(pool.begin(), pool.end(), engine::Ref<engine::GameObject>(object)) != pool.end()) {
    return;
  }
  // Past the room made ahead, a pool grows only at a new peak of the field.
  object.engine().growth().Append(pool, object);
}

void LandManager::MakeRoomInPool(std::vector<engine::Ref<engine::GameObject>>& pool) {
  constexpr size_t kPoolRoom = 64;
  // Reserving adds no entries, and a list that already has the room is left alone, so repeated
  // calls cost nothing.
  if (pool.capacity() < kPoolRoom) pool.reserve(kPoolRoom);
}

}  // namespace game
