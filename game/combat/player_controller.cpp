/*
 * Runs one ninja's combat through routines that share `isActive`, `aimEnemy`, `target` and
 * `power`. Init loads the numbers and starts the gauge and line loops; the focus loop begun by
 * StartFire(true) throws single plain darts, and an ending cast turns the gauge into volleys
 * shaped by the ninja's skill row. Both end in CreatDart, which reuses an idle dart or makes a new
 * one. A stun clears `isActive`, which pauses throwing and filling without stopping the loops.
 * Init has to come first, because the fallback aim point and the attack value are set there.
 */
#include "game/combat/player_controller.h"

#include <algorithm>
#include <string>

#include <glm/geometric.hpp>

#include "engine/core/debug_log.h"
#include "engine/core/engine.h"
#include "engine/render/mesh_renderer.h"
#include "engine/tween/shortcuts.h"
#include "game/combat/aim_controller.h"
#include "game/combat/dart_pool.h"
#include "game/combat/line_item.h"
#include "game/combat/normal_dart.h"
#include "game/core/config_number.h"
#include "game/core/config_rules.h"
#include "game/core/game_data.h"
#include "game/core/game_manager.h"
#include "game/core/game_prefab.h"
#include "game/core/game_value.h"
#include "game/core/skill_config.h"
#include "game/core/sound_manager.h"
#include "game/field/bomb.h"
#include "game/field/eat_effect_manager.h"
#include "game/field/enemy.h"
#include "game/field/slice_fly.h"
#include "game/field/surprise.h"
#include "game/ui/game_ui_logic.h"

namespace game {
namespace {

// At 2 per fixed step the gauge reaches its limit of 300 in 150 steps, and each 50 steps of focus
// are worth one volley.
constexpr int kPowerPerStep = 2;
constexpr int kPowerPerVolley = 100;
constexpr float kLineInterval = 0.1f;
constexpr float kLineTilt = 0.75f;
constexpr float kVolleyInterval = 0.33f;
constexpr float kShotInterval = 0.1f;
constexpr float kStunTime = 3.0f;
constexpr int kFocusDartSpeed = 9;
constexpr int kVolleyDartSpeed = 20;
constexpr float kAimHeight = 0.7f;
constexpr float kStraightAheadZ = 20.0f;
// The table's rules refuse more; the clamps keep a row loaded past them harmless.
constexpr int kMaxTracks = ConfigRules::kMaxTracks;
constexpr int kMaxShots = ConfigRules::kMaxShots;

struct SkillRow {
  int type = 0;
  int value = 0;
};

// An absent row and an unreadable one both come back as type 0 and value 0 with a log line, so
// callers get a row in every case and run their own type test on it.
SkillRow LookUpSkill(int skillID) {
  const SkillConfig* row = SkillConfig::func_Get_hx(std::to_string(skillID));
  if (!row) {
    engine::DebugLog::Log("PlayerController: no skill row " + std::to_string(skillID));
    return {};
  }
  const auto type = ConfigNumber::ToInt(row->type);
  const auto value = ConfigNumber::ToInt(row->value);
  if (!type || !value) {
    engine::DebugLog::Log("PlayerController: skill row " + std::to_string(skillID) +
                          " has no integer type and value");
    return {};
  }
  return {*type, *value};
}

}  // namespace

void PlayerController::Init(int id, const NinjaDataType& data) {
  // A second Init replaces the gauge routine rather than adding one, as two would fill the gauge
  // at double speed.
  StopRoutine(powerAdd_C);
  powerAdd_C = StartRoutine(PowerAdd());
  normalTarget = glm::vec3(transform().position().x, kAimHeight, kStraightAheadZ);
  GameData& gameData = GameData::Instance();
  positionID = id;
  quality = GameData::返回忍者品质(data.level);
  ninjaData = data;
  SetNinjaMaterial(quality);
  // With a base speed of 1, level 10 gives 10 x 0.009 + 0.99 = 1.08, and the focus rate below
  // becomes 3.456; level 1 stays just under the base at 0.999.
  attackSpeedRate = data.basicAttackSpeed * (static_cast<float>(data.level) * 0.009f + 0.99f);
  attackValue = data.GetCurrentAttackValue(data.level);
  focusAttackSpeedRate = attackSpeedRate * 3.2f;
  gameData.ninjaDataDic[positionID] = engine::Ref<PlayerController>(this);
  StartFlushLine();
}

void PlayerController::SetNinjaMaterial(int rank) {
  GamePrefab* prefab = GamePrefab::InstanceOrNull();
  if (!prefab) return;
  const auto material = prefab->NinjaMaterial(rank);
  for (const auto& renderer : meshList) {
    if (renderer) renderer->SetAllMaterials(material);
  }
}

void PlayerController::StartFlushLine() {
  StopRoutine(line_C);
  line_C = StartRoutine(FlushLineLoop());
}

void PlayerController::FlushLine(engine::Transform* enemy) {
  if (!enemy || !line) return;
  const glm::vec3 direction = enemy->position() - transform().position();
  // Straight above or below the ninja there is no way to face: keep the line as it was.
  if (std::abs(direction.x) < 1e-6f && std::abs(direction.z) < 1e-6f) return;
  engine::Transform& lineTransform = line->transform();
  // The upward part is a fixed 0.75 while x and z keep their full length, so the tilt flattens
  // with distance: an enemy 1 unit away gives about 37 degrees, one 10 units away about 4.
  const glm::vec3 look = glm::normalize(glm::vec3(direction.x, kLineTilt, direction.z));
  lineTransform.LookAt(lineTransform.position() + look);
}

// Reads `target`, so the caller sets that first, as StartAttack does. A point directly over the
// fire position has no heading and leaves the rotation alone.
void PlayerController::AimAt() {
  if (!firePosition) return;
  // Only about the vertical axis, and at once.
  glm::vec3 flat = target - firePosition->position();
  flat.y = 0;
  if (glm::length(flat) < 1e-6f) return;
  firePosition->LookAt(firePosition->position() + flat);
}

void PlayerController::StopAutoFire() {
  StopRoutine(autoFire_C);
}

// Calling this with false is how a focus ends: the running loop is stopped, and the new routine
// returns at once without throwing.
void PlayerController::StartFire(bool isFocus) {
  StopRoutine(fire_C);
  fire_C = StartRoutine(FireTimes(isFocus));
}

void PlayerController::CastEndingSkill(int count) {
  (void)count;
  if (!isActive) return;
  // Integer division drops the unfinished part: 299 gives two volleys and 99 gives none. The
  // number is fixed here, so PowerAdd may empty the gauge while the volleys are still going out.
  StartRoutine(EndingSkill(power / kPowerPerVolley));
}

glm::vec3 PlayerController::CalculateClosedTarget() const {
  const glm::vec3 own = transform().position();
  glm::vec3 closest(own.x, kAimHeight, kStraightAheadZ);
  float best = 10000;
  GameData* data = GameData::InstanceOrNull();
  if (!data) return closest;
  for (const auto& monster : data->场上怪物列表) {
    if (!monster) continue;
    const glm::vec3 place = monster->transform().position();
    const float distance = glm::distance(place, own);
    if (distance < best) {
      best = distance;
      closest = place;
    }
  }
  return closest;
}

void PlayerController::StartAttack() {
  target = normalTarget;
  StartAutoFire();
  AimAt();
}

void PlayerController::StartAutoFire() {
  StopRoutine(autoFire_C);
  autoFire_C = StartRoutine(AutoFire());
}

void PlayerController::OnTriggerEnter(engine::Collider& other) {
  if (!other.gameObject().CompareTag("surprise")) return;
  Bomb* bomb = other.gameObject().GetComponent<Bomb>();
  // A bomb already burst by a dart is only smoke by now.
  if (!bomb || bomb->dead()) return;
  // While this is false PowerAdd empties the gauge and the focus loop skips its throws; FireTimes
  // shows the line again after the stun if there is still an enemy.
  isActive = false;
  SetLineShown(false);
  bomb->OnDead();
  // A second bomb restarts the full stun: without the kill, hits at 0 s and 2 s would free the
  // ninja at 3 s instead of 5 s.
  waitForActive_T.Kill();
  waitForActive_T = engine::tween::DelayedCall(*this, kStunTime, [this] { isActive = true; });
}

engine::Routine PlayerController::PowerAdd() {
  power = 0;
  if (powerSlider) powerSlider->SetFillAmount(0);
  while (true) {
    AimController* aim = AimController::InstanceOrNull();
    if (aim && aim->isAimAt && isActive) {
      if (power < kMaxPower) {
        power = std::min(power + kPowerPerStep, kMaxPower);
        if (powerSlider) powerSlider->SetFillAmount(static_cast<float>(power) / kMaxPower);
      } else if (powerFullEffect && !powerFullEffect->activeSelf()) {
        powerFullEffect->SetActive(true);
      }
    } else {
      // One step without focus, or while stunned, loses the whole charge; nothing is kept for the
      // next focus.
      power = 0;
      if (powerSlider) powerSlider->SetFillAmount(0);
    }
    co_await engine::NextFixedStep();
  }
}

engine::Routine PlayerController::FlushLineLoop() {
  while (true) {
    FlushLine(aimEnemy.Get());
    co_await engine::Wait(kLineInterval);
  }
}

engine::Routine PlayerController::AutoFire() {
  co_await engine::Wait(1);
  while (true) {
    GameData* data = GameData::InstanceOrNull();
    if (!data || data->isGameOver) co_return;
    AimController* aim = AimController::InstanceOrNull();
    const float rate = aim && aim->isAimAt ? focusAttackSpeedRate : attackSpeedRate;
    float interval = GameValue::基础攻击间隔时间();
    // A rate of 2 halves the wait; a rate of zero or less leaves the base interval, which avoids a
    // division by zero and a negative wait.
    if (rate > 0) interval /= rate;
    target = CalculateClosedTarget();
    // This pass throws nothing; it must not take the handle of a running focus loop, which
    // the focus end could then no longer stop.
    if (fire_C.Running()) {
      StartRoutine(FireTimes(false));
    } else {
      fire_C = StartRoutine(FireTimes(false));
    }
    co_await engine::Wait(interval);
  }
}

engine::Routine PlayerController::FireTimes(bool isFocus) {
  if (!isFocus) co_return;
  while (true) {
    AimController* aim = AimController::InstanceOrNull();
    // Position 0 alone does the upkeep of the shared focus; with several ninjas looping, each
    // would otherwise ask for a new target or refresh the counter.
    if (positionID == 0 && aim && aim->isAimAt && aimEnemy.Lost()) {
      // The focused breakable was destroyed (a bomb that reached a ninja): look for another.
      // A focus that found nothing keeps throwing straight ahead.
      aim->ChangeTarget();
    }
    if (aimEnemy) {
      if (!LineShown() && isActive) SetLineShown(true);
      if (positionID == 0 && aim && aim->enemy) {
        engine::GameObject& focused = aim->enemy->gameObject();
        GameUILogic* hud = GameUILogic::InstanceOrNull();
        if (focused.GetComponent<Enemy>()) {
          if (focused.activeInHierarchy()) {
            if (hud) hud->FlushFocusCount();
          } else {
            aim->ChangeTarget();
          }
        } else if (Surprise* breakable = focused.GetComponent<Surprise>()) {
          if (breakable->hp <= 0) {
            aim->ChangeTarget();
          } else if (hud) {
            hud->FlushFocusCount();
          }
        }
      }
      // ChangeTarget above may have altered or cleared `aimEnemy`, so it is tested again; if it is
      // gone, this dart flies at the last `target`.
      if (aimEnemy) target = aimEnemy->position();
      if (isActive)
        CreatDart(target, AllEnum::飞镖功能A组::普通, 0, attackValue, kFocusDartSpeed, 0);
    } else {
      target = normalTarget;
      if (LineShown()) SetLineShown(false);
      if (isActive)
        CreatDart(target, AllEnum::飞镖功能A组::普通, 0, attackValue, kFocusDartSpeed, 0);
    }
    co_await engine::Wait(GameValue::集火时间间隔);
  }
}

engine::Routine PlayerController::EndingSkill(int count) {
  for (int i = 0; i < count; ++i) {
    AimController* aim = AimController::InstanceOrNull();
    glm::vec3 point = normalTarget;
    // A focused monster that has just died is only switched off where it stands (its pool
    // leaves it in place), so the volley still goes to where it fell.
    if (aim && aim->enemy) point = aim->enemy->position();
    target = point;
    // Started and not awaited, so the 0.33 s rhythm holds however long the shots of one volley
    // take. The point is read afresh for each volley and stays fixed within it.
    StartRoutine(Fire(point, kVolleyDartSpeed));
    co_await engine::Wait(kVolleyInterval);
  }
}

engine::Routine PlayerController::Fire(glm::vec3 point, int dartSpeed) {
  // Tracks, shots and dart behaviour are looked up once per volley, so a reroll halfway through
  // changes these from the next volley on.
  const int tracks = 返回散射轨迹数();
  const int shots = 返回射击数量();
  const auto [kind, kindCount] = 返回飞镖功能和对应数量();
  for (int i = 0; i < shots; ++i) {
    for (int j = 0; j < tracks; ++j) {
      // Offsets come in left and right pairs, and an odd count sends its last track down the
      // middle: three tracks give -2.5, 2.5 and 0. With five, this also keeps j = 4 from reading
      // past the four offsets.
      const bool middle = tracks % 2 == 1 && j == tracks - 1;
      const float offset = middle ? 0.0f : 散射数组[static_cast<size_t>(j)];
      CreatDart(point + glm::vec3(offset, 0, 0), static_cast<AllEnum::飞镖功能A组>(kind), kindCount,
                attackValue, dartSpeed, ninjaData.skillID);
    }
    co_await engine::Wait(kShotInterval);
  }
}

void PlayerController::CreatDart(const glm::vec3& point, AllEnum::飞镖功能A组 typeA, int count,
                                 int value, int speed, int endingSkillID) {
  if (!firePosition) {
    engine::DebugLog::Log("PlayerController: no fire position");
    return;
  }
  DartPool& pool = DartPool::Instance();
  auto& idle = pool.normalDartPool;
  engine::GameObject* dart = nullptr;
  while (!dart && !idle.empty()) {
    dart = idle.front().Get();
    idle.erase(idle.begin());
  }
  if (dart) {
    dart->SetActive(true);
  } else if (dart1_preb) {
    dart = &world().Instantiate(dart1_preb);
  } else {
    engine::DebugLog::Log("PlayerController: no dart template");
    return;
  }
  if (pool.parent) dart->transform().SetParent(pool.parent.Get(), true);
  dart->transform().SetLocalRotation(glm::quat(1, 0, 0, 0));
  // The position is set before InitDart starts the flight, and the direction is measured from the
  // same point, so a reused dart doesn't set off from where its last flight ended.
  const glm::vec3 from = firePosition->position();
  dart->transform().SetPosition(from);
  if (NormalDart* normal = dart->GetComponent<NormalDart>()) {
    normal->InitDart(point - from, typeA, count, value, speed, endingSkillID);
  } else {
    engine::DebugLog::Log("PlayerController: the dart template has no NormalDart");
  }
  PlaySound(AllEnum::音效类型::飞镖出手, 0.7f);
}

void PlayerController::PlaySound(AllEnum::音效类型 type, float volume) {
  SoundManager* sound = SoundManager::InstanceOrNull();
  if (!sound || !audioSource) return;
  audioSource->clip = sound->GetAudioClip(type);
  audioSource->volume = volume;
  // A source that is still sounding is left to finish, so the several darts of one volley don't
  // each restart the clip.
  if (!audioSource->isPlaying() && audioSource->clip) audioSource->Play();
}

int PlayerController::返回射击数量() const {
  const SkillRow row = LookUpSkill(ninjaData.skillID);
  if (row.type != static_cast<int>(AllEnum::忍术书本::连续射击_ID_04)) return 1;
  return std::clamp(row.value, 1, kMaxShots);
}

std::pair<int, int> PlayerController::返回飞镖功能和对应数量() const {
  const SkillRow row = LookUpSkill(ninjaData.skillID);
  if (row.type == static_cast<int>(AllEnum::飞镖功能A组::弹射) ||
      row.type == static_cast<int>(AllEnum::飞镖功能A组::穿透)) {
    // Here 0 is a permitted count, unlike for shots and tracks, which need at least one to throw
    // anything.
    return {row.type, std::clamp(row.value, 0, ConfigRules::kMaxDartCount)};
  }
  return {static_cast<int>(AllEnum::飞镖功能A组::普通), 1};
}

int PlayerController::返回散射轨迹数() const {
  const SkillRow row = LookUpSkill(ninjaData.skillID);
  if (row.type != static_cast<int>(AllEnum::忍术书本::散弹射击_ID_05)) return 1;
  // Four offsets and a middle track: five at most.
  return std::clamp(row.value, 1, kMaxTracks);
}

// Nothing calls this: slices ride past the ninjas untouched.
void PlayerController::EatSlice(engine::Collider& other) {
  const glm::vec3 own = transform().position();
  if (EatEffectManager* effects = EatEffectManager::InstanceOrNull()) {
    effects->ShowOneShot(glm::vec3(own.x, 2, own.z));
  }
  if (SoundManager* sound = SoundManager::InstanceOrNull()) {
    sound->PlaySound(AllEnum::音效类型::吃到东西, 0.5f);
  }
  if (SliceFly* slice = other.gameObject().GetComponent<SliceFly>()) slice->AddIntoPool();
  // This power goes to the game manager, not to this ninja's own gauge.
  if (GameManager* manager = GameManager::InstanceOrNull()) {
    manager->AddPower(GameValue::吃切片增加能量);
  }
}

void PlayerController::SetLineShown(bool shown) {
  if (line) line->gameObject().SetActive(shown);
}

bool PlayerController::LineShown() const {
  return line && line->gameObject().activeSelf();
}

}  // namespace game
