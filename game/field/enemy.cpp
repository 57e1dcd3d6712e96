/*
 * Carries one pooled monster from spawn to pool. Init resets it and starts two routines: one moves
 * it along z each fixed step, the other redraws its speed. Contacts arrive in OnTriggerEnter, and
 * dart damage goes through HpReduce to Dead, which scatters drops at once and half a second later
 * may split the monster, returns it and checks whether the level is over. A monster still alive at
 * game over runs off the far end instead. ReturnToPool lowers the shared monster count, so it must
 * run once per life.
 */
#include "game/field/enemy.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core/debug_log.h"
#include "engine/core/engine.h"
#include "engine/physics/collider.h"
#include "engine/render/animator.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "engine/tween/shortcuts.h"
#include "engine/ui/image.h"
#include "game/combat/aim_controller.h"
#include "game/combat/normal_dart.h"
#include "game/core/enemy_manager.h"
#include "game/core/game_data.h"
#include "game/core/game_manager.h"
#include "game/core/game_prefab.h"
#include "game/core/game_value.h"
#include "game/core/run_stats.h"
#include "game/core/sound_manager.h"
#include "game/core/ui_util.h"
#include "game/field/boom_effect_manager.h"
#include "game/field/dead_effect.h"
#include "game/field/hit_effect_manager.h"
#include "game/field/land_manager.h"
#include "game/field/money_fly.h"
#include "game/field/slice_fly.h"
#include "game/ui/game_ui_logic.h"

namespace game {
namespace {

// Damage numbers have two digit styles; monsters use the first.
constexpr int kDamageNumberStyle = 1;

engine::Random& Rng() {
  return engine::Engine::Current().random();
}

// A random landing spot on the floor around `from`, kept inside the field.
glm::vec3 LandingSpot(const glm::vec3& from, float height) {
  // A start at x = 6 with a draw of 5 gives 11 and lands at 8, so drops near an edge gather on the
  // border.
  const float x = std::clamp(from.x + Rng().Range(-7.0f, 7.0f), -8.0f, 8.0f);
  const float z = std::clamp(from.z + Rng().Range(-6.0f, 6.0f), -5.0f, 20.0f);
  return {x, height, z};
}

void ShowChild(engine::Transform& root, std::string_view path, bool show) {
  if (engine::Transform* child = root.Find(path)) child->gameObject().SetActive(show);
}

}  // namespace

void Enemy::HpSliderTurnOn(bool on) {
  ShowChild(transform(), "UICanvas", on);
}

// Relies on hpMax being set already, since the health is filled from it. alive_ has to be raised
// again because a monster back from the pool still has it false and would ignore hits.
void Enemy::Init() {
  HpSliderTurnOn(false);
  hp = hpMax;
  ShowChild(transform(), "EffectRoot", false);
  if (engine::Transform* bar = transform().Find("UICanvas/hpSlider")) {
    hpSlider = bar->gameObject().GetComponent<engine::Image>();
  }
  if (hpSlider) hpSlider->SetFillAmount(1.0f);
  moveSpeed = Rng().Range(-10.0f, 6.0f);
  alive_ = true;
  // A monster re-initialised while still on the field keeps one of each routine.
  StopRoutine(switch_C);
  StopRoutine(run_C);
  switch_C = StartRoutine(前进后退切换());
  run_C = StartRoutine(Run());
  // A subclass that wants another offset must write it after calling this method, as Boss_1 does.
  effectPositionOffSet = {0.0f, 1.5f, -0.7f};
}

// The fields come first because Init reads them. Boss_1 multiplies hpMax by 13 in place, so its
// Init needs the fresh value written here.
void Enemy::SetType(int newType, int newSize, int newHpMax) {
  type = newType;
  size = newSize;
  hpMax = newHpMax;
  Init();
}

void Enemy::OnTriggerEnter(engine::Collider& other) {
  // A dead monster waits inactive for its pool; a contact reported in the same step as its
  // death must not hurt or drop again.
  if (!alive_) return;
  // Only strikes count: monsters crowding each other, or a breakable riding through, are no
  // hits and must not shed blood or coins.
  if (other.gameObject().CompareTag("enemy") || other.gameObject().CompareTag("surprise")) return;
  // Any tag other than the two above gets the blood and coin rolls below, while damage needs a
  // dart and a running game. A killing hit also goes on to those rolls once Dead has returned.
  const glm::vec3 position = transform().position();
  if (other.gameObject().CompareTag("dart") && !GameData::Instance().isGameOver) {
    if (NormalDart* dart = other.gameObject().GetComponentInParent<NormalDart>()) {
      const int damage = dart->damage;
      HpReduce(damage);
      // Limits the show, not the damage: of two darts inside the interval both lower hp, but just
      // the first gets the animation, number and burst.
      if (!isPlayingEffect) {
        isPlayingEffect = true;
        if (ani && !ani->IsName("Hit", 0)) ani->SetTrigger("Hitted");
        if (AimController::Instance().isAimAt) ShowNum(damage, position);
        const glm::vec3 at{position.x, other.transform().position().y, position.z};
        BoomEffectManager::Instance().ShowOneShot(at + effectPositionOffSet, type, 0.5f);
        hitEffect_T.Kill();
        hitEffect_T = engine::tween::DelayedCall(*this, GameValue::怪物受击时间间隔,
                                                 [this] { isPlayingEffect = false; });
      }
    } else {
      engine::DebugLog::Log("Enemy: a dart without NormalDart entered " + gameObject().name());
    }
  }
  if (Rng().Range(0, 10) <= 3) {
    HitEffectManager::Instance().ShowBloodOneShot({position.x, 0.1f, position.z}, type);
  }
  if (UIUtil::RandomPercent(GameValue::怪物受击掉金币概率)) CreatMoney();
}

// Ends in either Dead or the hit sound. hp is not stopped at 0 or at hpMax, so a strong hit leaves
// it negative and a heal can carry it above the maximum.
void Enemy::HpReduce(int damage) {
  // The ultimate may still reach a monster that died earlier in the same step.
  if (!alive_) return;
  // Saturates: a negative damage (a heal) must not carry the health past INT32_MAX.
  hp = static_cast<int>(std::clamp<int64_t>(static_cast<int64_t>(hp) - damage,
                                            std::numeric_limits<int32_t>::min(),
                                            std::numeric_limits<int32_t>::max()));
  if (hpSlider) {
    hpSlider->SetFillAmount(hpMax > 0 ? static_cast<float>(hp) / static_cast<float>(hpMax) : 0.0f);
  }
  if (hp <= 0) {
    Dead();
  } else {
    PlaySound(AllEnum::音效类型::怪物被击, 1.0f);
  }
}

void Enemy::ShowNum(int value, const glm::vec3& position) {
  GameUILogic::Instance().ShowDamageNum(value, kDamageNumberStyle, position);
}

// alive_ drops first, so a second call returns without paying twice. The object is hidden now but
// stays counted and out of the pool for another half second, which keeps its type, size and
// position for the delayed call.
void Enemy::Dead() {
  if (!alive_) return;
  alive_ = false;
  if (RunStats* stats = RunStats::InstanceOrNull()) ++stats->monsters_killed;
  const glm::vec3 position = transform().position();
  if (size >= 2) CreatSlice(type, Rng().Range(0, 3));
  // Size 1 has a 20 percent chance of a coin, size 4 has 50.
  if (UIUtil::RandomPercent(size * 10 + 10)) CreatMoney();
  if (size >= 2) CreatDeadDownEffect(type);
  BoomEffectManager::Instance().ShowOneShot({position.x, 3.5f, position.z}, type, 1.0f);
  HitEffectManager::Instance().ShowBigHitOneShot(
      {position.x, position.y + 1.5f, position.z - 3.0f});
  SoundManager::Instance().PlaySound(AllEnum::音效类型::怪物炸裂, 1.0f, SoundPitch());
  gameObject().SetActive(false);
  dead_T.Kill();
  dead_T = engine::tween::DelayedCall(*this, 0.5f, [this] {
    // Size 2 splits at 50 percent, 3 at 75 and 4 always; other sizes do not. The pieces are made
    // before the return below, while this object is not yet in the pool.
    if (size >= 2 && size <= 4 && UIUtil::RandomPercent(size * 25)) {
      const glm::vec3 at = transform().position();
      EnemyManager& spawner = EnemyManager::Instance();
      spawner.CreatEnemy(type, size - 1, at);
      spawner.CreatEnemy(type, size - 1, at);
    }
    ReturnToPool();
    GameData& data = GameData::Instance();
    // Tested after ReturnToPool has taken this monster off the count, so the last one brings 1
    // down to 0. The spawner must be idle too, or a gap between spawns would end the level early.
    if (data.当前敌人数量 <= 0 && !EnemyManager::Instance().isWorking && !data.isGameOver) {
      GameManager::Instance().LevelFinish();
    }
  });
}

// The count goes down without a check, so a second call for the same life would leave it too low.
// The hand-over comes last because deactivation ends the Run routine that may be calling.
void Enemy::ReturnToPool() {
  alive_ = false;
  GameData& data = GameData::Instance();
  data.当前敌人数量 -= 1;
  std::erase_if(data.场上怪物列表,
                [this](const engine::Ref<Enemy>& monster) { return monster.Get() == this; });
  EnemyManager::Instance().ReturnToPool(gameObject(), type);
}

void Enemy::DropCoin(const glm::vec3& from, float arcHeight) {
  LandManager& land = LandManager::Instance();
  engine::GameObject* coin = LandManager::TakeFromPool(land.moneyPool);
  if (!coin) {
    const GamePrefab& prefab = GamePrefab::Instance();
    if (!prefab.money) {
      engine::DebugLog::Log("DropCoin: the scene has no coin template");
      return;
    }
    coin = &engine::Engine::Current().world().Instantiate(prefab.money, land.moneyParent.Get());
  }
  coin->SetActive(true);
  coin->transform().SetParent(land.moneyParent.Get());
  coin->transform().SetLocalScale(glm::vec3(1.0f));
  coin->transform().SetPosition({from.x, 1.0f, from.z});
  const glm::vec3 end = LandingSpot(from, 1.2f);
  // The control point lifts the curve without being reached: from height 0, with 18 here and an
  // end at 1.2, a quadratic curve is at 0.5 * 18 + 0.25 * 1.2 = 9.3 halfway.
  const glm::vec3 control{(from.x + end.x) / 2.0f, arcHeight, (from.z + end.z) / 2.0f};
  if (MoneyFly* fly = coin->GetComponent<MoneyFly>()) {
    fly->StartFly(from, control, end);
  } else {
    engine::DebugLog::Log("DropCoin: the coin template has no MoneyFly");
  }
}

void Enemy::CreatMoney() {
  DropCoin(transform().position(), 18.0f);
}

void Enemy::CreatSlice(int kind, int ix) {
  LandManager& land = LandManager::Instance();
  std::vector<engine::Ref<engine::GameObject>>* pool = land.SlicePool(kind);
  if (!pool) return;
  engine::GameObject* slice = LandManager::TakeFromPool(*pool);
  if (!slice) {
    // An index above 2 can only reuse a pooled slice; with the pool empty nothing is dropped.
    if (ix > 2) return;
    const auto& templates = GamePrefab::Instance().enemySlicePrefabList;
    if (kind < 0 || kind >= static_cast<int>(templates.size()) || !templates[kind]) {
      engine::DebugLog::Log("CreatSlice: no slice template for kind " + std::to_string(kind));
      return;
    }
    slice = &world().Instantiate(templates[kind], land.sliceParent.Get());
  }
  const glm::vec3 from = transform().position();
  slice->SetActive(true);
  slice->transform().SetParent(land.sliceParent.Get());
  slice->transform().SetLocalScale(glm::vec3(1.0f));
  slice->transform().SetPosition({from.x, 0.2f, from.z});
  SliceFly* fly = slice->GetComponent<SliceFly>();
  if (!fly) {
    engine::DebugLog::Log("CreatSlice: the slice template has no SliceFly");
    return;
  }
  fly->type = type;
  const glm::vec3 end = LandingSpot(from, 0.2f);
  const glm::vec3 control{(from.x + end.x) / 2.0f, from.y + 12.0f, (from.z + end.z) / 2.0f};
  fly->Init(ix, from, control, end);
}

void Enemy::CreatDeadDownEffect(int kind) {
  LandManager& land = LandManager::Instance();
  engine::GameObject* stain = LandManager::TakeFromPool(land.deadEffectPool);
  if (!stain) {
    if (!land.deadEffectPrefab) {
      engine::DebugLog::Log("CreatDeadDownEffect: the stage has no stain template");
      return;
    }
    stain = &world().Instantiate(land.deadEffectPrefab, land.deadEffectParent.Get());
  }
  if (DeadEffect* effect = stain->GetComponent<DeadEffect>(); effect && effect->img) {
    effect->img->sprite = GamePrefab::Instance().EnemyDeadEffectImg(kind);
  }
  stain->SetActive(true);
  engine::Transform& placed = stain->transform();
  placed.SetParent(land.deadEffectParent.Get());
  placed.SetAsLastSibling();
  // Starts at no size because DeadEffect grows the stain in; a reused one would otherwise show at
  // its old scale.
  placed.SetLocalScale(glm::vec3(0.0f));
  placed.SetLocalRotation(glm::quat(1, 0, 0, 0));
  const glm::vec3 at = transform().position();
  placed.SetPosition({at.x, 0.1f, at.z});
}

void Enemy::StartRun() {
  StopRoutine(run_C);
  run_C = StartRoutine(Run());
}

// Game over is read only in the first phase, so a monster that has begun to leave keeps going even
// if the flag is cleared. From z = 1 the way to 25 takes about 200 steps of 0.12.
engine::Routine Enemy::Run() {
  while (!GameData::Instance().isGameOver) {
    RandomRun();
    co_await engine::NextFixedStep();
  }
  while (transform().position().z < 25.0f) {
    RunAway();
    co_await engine::NextFixedStep();
  }
  // Deactivation ends this routine, so it is the last thing it does.
  ReturnToPool();
}

// The draws lean to the negative side, so over time monsters advance towards low z. Changes made
// here no longer matter once Run has passed to RunAway, which ignores moveSpeed.
engine::Routine Enemy::前进后退切换() {
  for (;;) {
    co_await engine::Wait(Rng().Range(2.5f, 4.0f));
    moveSpeed = Rng().Range(-8.0f, 6.0f);
  }
}

// Beyond 12 the monster is brought in at a fixed pace whatever its speed. Between 11 and 12, and
// below -2.5, only movement back towards the middle counts: at z = 11.5 a speed of 4 stands still
// until a negative one is drawn, while -8 moves it -0.08 a step.
void Enemy::RandomRun() {
  const float z = transform().position().z;
  const float step = moveSpeed * 0.01f;
  float move = 0.0f;
  if (z > 12.0f) {
    move = -0.12f;
  } else if (z > 11.0f) {
    move = moveSpeed < 0.0f ? step : 0.0f;
  } else if (z < -2.5f) {
    move = moveSpeed >= 0.0f ? step : 0.0f;
  } else {
    move = step;
  }
  if (move != 0.0f) transform().Translate({0.0f, 0.0f, move});
}

void Enemy::RunAway() {
  transform().Translate({0.0f, 0.0f, 0.12f});
}

// Plays through the monster's own source and is silent without one. Dead does not use it, as the
// object is deactivated right after its burst sound.
void Enemy::PlaySound(AllEnum::音效类型 kind, float volume) {
  if (!audioSource) return;
  SoundManager::Instance().PlaySound(kind, *audioSource, volume, SoundPitch());
}

// Size 1 gives 1.0 and size 4 gives 2^(-3/12), about 0.84; sizes below 1 count as 1.
float Enemy::SoundPitch() const {
  // A semitone lower for each size up from the smallest: big ones land heavier.
  return std::exp2(-static_cast<float>(std::max(size - 1, 0)) / 12);
}

}  // namespace game
