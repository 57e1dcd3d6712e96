/*
 * Turns a held pointer into focused fire by the ninjas. A press starts OnFocus, which picks a
 * target and sets the ninjas firing, and OnPointerStay, which re-picks as the pointer slides; a
 * release or a disable goes through OnFocusEnd to undo it. The handlers and routines share
 * pointerPosition, enemy and isAimAt, the flag that says a focus is held. isCoolDown reads as
 * "ready": a press clears it and a timer started by the release sets it again.
 */
#include "game/combat/aim_controller.h"

#include <array>
#include <cmath>

#include "engine/core/debug_log.h"
#include "engine/render/camera.h"
#include "engine/tween/shortcuts.h"
#include "game/combat/line_item.h"
#include "game/combat/player_controller.h"
#include "game/core/game_data.h"
#include "game/core/game_manager.h"
#include "game/core/ui_util.h"
#include "game/field/enemy.h"
#include "game/field/land_manager.h"
#include "game/field/surprise.h"

namespace game {
namespace {

constexpr float kAimHeight = 0.7f;
// Sideways pointer travel, in window pixels, that re-picks the target.
constexpr float kSlideToRepick = 5.0f;
// Both z bounds are exclusive, and breakables drop out sooner than monsters: at z = -15 a monster
// can still be picked, a breakable cannot.
constexpr float kMonsterMinZ = -20.0f;
constexpr float kBreakableMinZ = -10.0f;
constexpr float kFarZ = 25.0f;

// Null for an empty target and for one without an Enemy component, such as a breakable, so callers
// can skip the health bar.
Enemy* MonsterOf(engine::Transform* place) {
  return place ? place->gameObject().GetComponent<Enemy>() : nullptr;
}

template <class Each>
void ForEachNinja(Each each) {
  GameData* data = GameData::InstanceOrNull();
  if (!data) return;
  // A copy: a ninja's call may re-initialise and replace entries. The field's few ninjas are
  // copied into place, so aiming allocates nothing; a larger roster copies the map.
  constexpr size_t kInPlace = 8;
  // Eight ninjas still fit the array, nine take the map copy. This check is what keeps the
  // unchecked index below in bounds.
  if (data->ninjaDataDic.size() > kInPlace) {
    const auto ninjas = data->ninjaDataDic;
    for (const auto& [id, ninja] : ninjas) {
      (void)id;
      if (ninja) each(*ninja);
    }
    return;
  }
  std::array<engine::Ref<PlayerController>, kInPlace> ninjas;
  size_t count = 0;
  for (const auto& [id, ninja] : data->ninjaDataDic) {
    (void)id;
    ninjas[count++] = ninja;
  }
  for (size_t i = 0; i < count; ++i) {
    // Tested here, at the moment of use, as null entries are copied too.
    if (ninjas[i]) each(*ninjas[i]);
  }
}

}  // namespace

// A press clears isCoolDown and the release that would restore it may never arrive if the
// component is disabled meanwhile, so enabling starts ready.
void AimController::OnEnable() {
  isCoolDown = true;
  target = glm::vec3(0, kAimHeight, 20000);
}

// Ends a held focus as a release would, so that no line, marker or focused fire is left behind,
// but casts no ending skill.
void AimController::OnDisable() {
  if (isAimAt) OnFocusEnd(enemy.Get());
}

void AimController::OnPointerDown(const engine::PointerEventData& event) {
  pointerPosition = event.position;
  mouseX = event.position.x;
  GameData* data = GameData::InstanceOrNull();
  if ((data && data->isGameOver) || !isCoolDown) return;
  // From here further presses are refused until kCoolDown after a release.
  isCoolDown = false;
  if (isAimAt) {
    ChangeTarget();
    return;
  }
  // OnFocus is started first because it sets isAimAt, which the loop in OnPointerStay tests before
  // doing anything. Stopping the old routines keeps a second copy from running.
  StopRoutine(focus_C);
  focus_C = StartRoutine(OnFocus());
  StopRoutine(onPointerStay_C);
  onPointerStay_C = StartRoutine(OnPointerStay());
}

void AimController::OnDrag(const engine::PointerEventData& event) {
  pointerPosition = event.position;
}

void AimController::OnPointerUp(const engine::PointerEventData& event) {
  pointerPosition = event.position;
  if (isAimAt) {
    StopRoutine(onPointerStay_C);
    OnFocusEnd(enemy.Get());
  }
  // A release while the timer is already running does not restart it, so repeated releases cannot
  // prolong the wait.
  if (!coolDown_T.IsActive()) {
    coolDown_T = engine::tween::DelayedCall(*this, kCoolDown, [this] { isCoolDown = true; });
  }
  ForEachNinja([](PlayerController& ninja) { ninja.CastEndingSkill(3); });
}

void AimController::ChangeTarget() {
  const glm::vec3 point = TouchPoint();
  // Done before the pick, while enemy still names the old target; if the same monster is picked
  // again, its bar is turned back on below.
  if (Enemy* monster = MonsterOf(enemy.Get())) monster->HpSliderTurnOn(false);
  engine::Transform* picked = CalculateClosedTarget(point);
  ForEachNinja([picked](PlayerController& ninja) {
    ninja.aimEnemy = picked;
    ninja.FlushLine(picked);
  });
  // With nothing to pick the ninjas have been given null, while enemy keeps its former value.
  if (!picked) return;
  enemy = picked;
  if (Enemy* monster = MonsterOf(picked)) monster->HpSliderTurnOn(true);
  if (LandManager* land = LandManager::InstanceOrNull()) land->ShowTargetMaker(*picked);
}

// Nearness is measured along x alone: for a touch at x = 2, a monster at x = 3, z = 20 beats one
// at x = 0, z = 0. Returns null when no active candidate lies within the z bounds.
engine::Transform* AimController::CalculateClosedTarget(const glm::vec3& touchPoint) const {
  GameData* data = GameData::InstanceOrNull();
  if (!data || (data->场上怪物列表.empty() && data->场上宝箱列表.empty())) return nullptr;
  engine::Transform* best = nullptr;
  float bestDistance = 10000;
  auto consider = [&](engine::Component& candidate, float minZ) {
    if (!candidate.gameObject().activeInHierarchy()) return;
    const glm::vec3 place = candidate.transform().position();
    const float distance = std::abs(touchPoint.x - place.x);
    // The strict comparison keeps the first of two equally near candidates, and monsters are
    // considered before breakables, so a tie goes to the monster.
    if (distance < bestDistance && place.z > minZ && place.z < kFarZ) {
      best = &candidate.transform();
      bestDistance = distance;
    }
  };
  for (const auto& monster : data->场上怪物列表) {
    if (monster) consider(*monster, kMonsterMinZ);
  }
  for (const auto& breakable : data->场上宝箱列表) {
    if (breakable) consider(*breakable, kBreakableMinZ);
  }
  return best;
}

void AimController::OnFocusEnd(engine::Transform* tran) {
  StopRoutine(focus_C);
  // Also ends the loop in OnPointerStay, which matters on a disable, where that routine is not
  // stopped explicitly.
  isAimAt = false;
  if (LandManager* land = LandManager::InstanceOrNull()) land->CloseTargetMaker();
  if (GameManager* manager = GameManager::InstanceOrNull()) manager->StartAutoFocusCountAdd();
  if (Enemy* monster = MonsterOf(tran)) monster->HpSliderTurnOn(false);
  ForEachNinja([](PlayerController& ninja) {
    ninja.AimAt();
    if (ninja.fire_C.Running()) {
      ninja.StopRoutine(ninja.fire_C);
      if (ninja.powerFullEffect) ninja.powerFullEffect->SetActive(false);
    }
    UIUtil::SetShown(ninja.line, false);
  });
}

float AimController::CalculateFocusIntervalTime(int count) const {
  (void)count;
  return 0.35f;
}

// Without a camera the point falls back to x = 0, so a press still picks whatever is nearest the
// middle of the field.
glm::vec3 AimController::TouchPoint() const {
  const engine::Camera* camera = engine::Camera::main();
  if (!camera) {
    engine::DebugLog::Log("AimController: no camera to aim through");
    return glm::vec3(0, kAimHeight, kTouchDepth);
  }
  return camera->ScreenToWorldPoint(glm::vec3(pointerPosition.x, pointerPosition.y, kTouchDepth));
}

engine::Routine AimController::OnFocus() {
  const glm::vec3 point = TouchPoint();
  // May be null. The focus begins all the same, so a later slide can still find a target.
  enemy = CalculateClosedTarget(point);
  if (enemy) {
    if (LandManager* land = LandManager::InstanceOrNull()) land->ShowTargetMaker(*enemy);
    if (Enemy* monster = MonsterOf(enemy.Get())) monster->HpSliderTurnOn(true);
  }
  if (GameManager* manager = GameManager::InstanceOrNull()) manager->StopAutoFocusCountAdd();
  // Keeps the touch's x and z but replaces its height with the fixed aiming height.
  target = glm::vec3(point.x, kAimHeight, point.z);
  isAimAt = true;
  isAim_T.Kill();
  engine::Transform* focused = enemy.Get();
  // The target is set before the line and the aim are refreshed, and automatic fire is stopped
  // before focused fire starts. Inactive ninjas get the same calls, but their line is not shown.
  ForEachNinja([focused](PlayerController& ninja) {
    ninja.aimEnemy = focused;
    ninja.FlushLine(focused);
    ninja.AimAt();
    ninja.StopAutoFire();
    if (ninja.isActive) UIUtil::SetShown(ninja.line, true);
    ninja.StartFire(true);
    ninja.StartFlushLine();
  });
  co_await engine::NextFixedStep();
}

// mouseX holds the x of the last pick, not of the last step, so slow slides add up. Pressed at
// 100, a pointer at 105 changes nothing, at 106 it re-picks, and the next pick needs x above 111
// or below 101. Vertical movement alone does not count.
engine::Routine AimController::OnPointerStay() {
  while (isAimAt) {
    if (std::abs(pointerPosition.x - mouseX) > kSlideToRepick) {
      mouseX = pointerPosition.x;
      ChangeTarget();
    }
    co_await engine::NextFixedStep();
  }
}

}  // namespace game
