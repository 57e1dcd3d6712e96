/*
 * Gives breakables their shared life: Init starts the ride on the floor, darts and direct damage
 * lower hp, and OnDead runs when it reaches zero. Death and removal are separate steps: OnDead
 * only closes the object to further hits, while AddIntoPool takes it out of the field's records
 * and destroys it. The flags dead_ and removed_ let each step happen once, and both steps first
 * detach the stage's target marker.
 */
#include "game/field/surprise.h"

#include <algorithm>

#include "engine/core/debug_log.h"
#include "engine/core/engine.h"
#include "engine/physics/collider.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "engine/tween/shortcuts.h"
#include "game/combat/normal_dart.h"
#include "game/core/game_data.h"
#include "game/core/game_value.h"
#include "game/field/hit_effect_manager.h"
#include "game/field/land_manager.h"

namespace game {

void Surprise::Init(int health, int kind) {
  isPlayingEffect = false;
  dead_ = false;
  removed_ = false;
  // Captured as the pose a shake returns to, so Init expects an object that is not shaking at that
  // moment.
  restRotation_ = transform().localRotation();
  // Without this a second Init would leave two Move routines, and the object would outrun the
  // floor.
  StopRoutine(move_C);
  move_C = StartRoutine(Move());
  hp = health;
  type = kind;
  if (_collider) _collider->SetEnabled(true);
}

engine::Routine Surprise::Move() {
  for (;;) {
    co_await engine::NextFixedStep();
    transform().Translate({0.0f, 0.0f, -LandManager::Instance().FloorStep()});
  }
}

void Surprise::HpReduce(int damage) {
  // The ultimate can pass over a breakable that is already breaking.
  if (dead_) return;
  hp -= damage;
  if (hp <= 0) OnDead();
}

void Surprise::OnTriggerEnter(engine::Collider& other) {
  if (dead_) return;
  if (!other.gameObject().CompareTag("dart") || GameData::Instance().isGameOver) return;
  NormalDart* dart = other.gameObject().GetComponentInParent<NormalDart>();
  if (!dart) {
    engine::DebugLog::Log("Surprise: a dart without NormalDart entered " + gameObject().name());
    return;
  }
  // Each dart counts in full, even while the effect is blocked: with 5 hp, two darts of 3 leave 2
  // and then -1, which calls OnDead.
  hp -= dart->damage;
  if (hp <= 0) OnDead();
  // Limits the hit effect to one per interval, however many darts arrive. It comes after the death
  // check, so a killing hit can still show it.
  if (!isPlayingEffect) {
    isPlayingEffect = true;
    HitAni(other);
    hitEffect_T.Kill();
    hitEffect_T = engine::tween::DelayedCall(*this, GameValue::怪物受击时间间隔,
                                             [this] { isPlayingEffect = false; });
  }
}

// Places the effect at the object's own x, 5 above the striking collider and 1 towards the ninjas.
void Surprise::HitAni(engine::Collider& other) {
  const glm::vec3 at = transform().position();
  HitEffectManager::Instance().ShowOneShot(
      {at.x, other.transform().position().y + 5.0f, at.z - 1.0f}, [] {});
}

void Surprise::Shake() {
  // A shake cut short would leave its tilt behind, and the next would start from there; the rest
  // rotation is put back first.
  if (shake_T.IsActive()) {
    shake_T.Kill();
    transform().SetLocalRotation(restRotation_);
  }
  const float strength = static_cast<float>(engine::Engine::Current().random().Range(50, 90));
  shake_T = engine::tween::ShakeRotation(transform(), GameValue::怪物受击时间间隔,
                                         {0.0f, 0.0f, strength}, 10, 90.0f, true);
  shake_T.SetRealTime(true);
}

void Surprise::OnDead() {
  if (dead_) return;
  dead_ = true;
  ReleaseTargetMarker();
  if (_collider) _collider->SetEnabled(false);
}

void Surprise::ReleaseTargetMarker() {
  LandManager* land = LandManager::InstanceOrNull();
  if (!land || !land->targetMaker) return;
  engine::Transform& marker = *land->targetMaker;
  // Destroying the breakable would take the stage's marker with it.
  if (transform().Find("TargetMarker") || marker.IsChildOf(transform())) {
    marker.SetParent(&land->transform());
    marker.gameObject().SetActive(false);
  }
}

void Surprise::AddIntoPool() {
  if (removed_) return;
  removed_ = true;
  GameData& data = GameData::Instance();
  data.当前宝箱数量 -= 1;
  // Matches by object identity, so the entries of other breakables stay in place.
  std::erase_if(data.场上宝箱列表,
                [this](const engine::Ref<Surprise>& breakable) { return breakable.Get() == this; });
  ReleaseTargetMarker();
  world().Destroy(gameObject());
}

}  // namespace game
