/*
 * Spins the ultimate's big dart, trails ghosts behind it and deals its damage to what it touches.
 * Init works out the damage once from the ultimate's row, its stored level and the battle's bonus,
 * and each hit then uses that stored number, so Init has to run again before a changed level or
 * bonus counts. The two routines started on enabling only draw; the trigger handler does the
 * striking, and only while the battle says an ultimate is working.
 */
#include "game/combat/big_skill_1.h"

#include <cmath>
#include <cstdio>
#include <string>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/debug_log.h"
#include "engine/render/animator.h"
#include "game/combat/ultimate_show.h"
#include "game/core/big_skill_config.h"
#include "game/core/data_cache.h"
#include "game/core/game_data.h"
#include "game/core/game_prefab.h"
#include "game/field/enemy.h"
#include "game/field/hit_effect_manager.h"
#include "game/field/surprise.h"

namespace game {
namespace {

// Twenty-four fixed steps make a full turn.
constexpr float kSpinDegreesPerStep = -15.0f;
constexpr float kGhostInterval = 0.06f;
// The ultimate's strike is drawn larger than a dart's, so it reads as the blow it is.
constexpr float kStrikeHitScale = 2.5f;

}  // namespace

// The damage is set before the image is looked at, so a dart without an image still strikes at
// full strength.
void BigSkill_1::Init(int id) {
  skillID = id;
  damage = CalculataDamage();
  if (!img) return;
  if (GamePrefab* prefab = GamePrefab::InstanceOrNull()) img->sprite = prefab->BigSkillImg(skillID);
}

// Multiplies the row's value at the stored level by the bonus and drops the fraction: 101 with a
// bonus of 1.25 gives 126.25, so 126. A missing row gives 0 damage, and a missing battle counts as
// a bonus of 1.
int BigSkill_1::CalculataDamage() const {
  const BigSkillConfig* row = BigSkillConfig::func_Get_hx(std::to_string(skillID));
  if (!row) {
    engine::DebugLog::Log("BigSkill_1: no ultimate row " + std::to_string(skillID));
    return 0;
  }
  const int level = DataCache::Instance().获得奥义数据(skillID);
  const GameData* data = GameData::InstanceOrNull();
  const float bonus = data ? data->当前奥义总加成 : 1.0f;
  char line[32];
  std::snprintf(line, sizeof line, "%g%%", static_cast<double>(bonus * 100.0f));
  engine::DebugLog::Log(line);
  return static_cast<int>(bonus * static_cast<float>(row->ValueAt(level)));
}

void BigSkill_1::OnEnable() {
  StartRoutine(Spin());
  StartRoutine(ShowGhostShadow());
}

engine::Routine BigSkill_1::Spin() {
  while (true) {
    if (weapon) {
      // Multiplying on the right turns the weapon about its own y axis, however it is tilted.
      weapon->SetLocalRotation(
          weapon->localRotation() *
          glm::angleAxis(glm::radians(kSpinDegreesPerStep), glm::vec3(0, 1, 0)));
    }
    // The loop has no end, so this wait is what hands control back to the engine.
    co_await engine::NextFixedStep();
  }
}

engine::Routine BigSkill_1::ShowGhostShadow() {
  ghostTrail_.Clear();
  while (true) {
    if (GhostGroup) ghostTrail_.Push(transform().position(), *GhostGroup);
    co_await engine::Wait(kGhostInterval);
  }
}

void BigSkill_1::OnTriggerEnter(engine::Collider& other) {
  const GameData* data = GameData::InstanceOrNull();
  // Contacts outside a flight, or after the game is over, do nothing.
  if (!data || !data->bigSkillWorking || data->isGameOver) return;
  engine::GameObject& struck = other.gameObject();
  if (struck.CompareTag("enemy")) {
    Enemy* monster = struck.GetComponentInParent<Enemy>();
    // A monster already dying takes no second death.
    if (!monster || !monster->alive()) return;
    // Read before the blow, so the number and the effect appear where the monster was struck,
    // whatever HpReduce does to it.
    const glm::vec3 place = monster->transform().position();
    monster->HpReduce(damage);
    monster->ShowNum(damage, place);
    if (monster->ani) monster->ani->SetTrigger("Hitted");
    if (HitEffectManager* effects = HitEffectManager::InstanceOrNull()) {
      effects->ShowOneShot(place + monster->effectPositionOffSet, {}, kStrikeHitScale);
    }
    if (auto* show = gameObject().GetComponent<UltimateShow>()) show->Kick();
  } else if (struck.CompareTag("surprise")) {
    Surprise* breakable = struck.GetComponentInParent<Surprise>();
    if (!breakable) return;
    breakable->HpReduce(damage);
    // Handed its own collider, the hit effect shows 5 above the breakable itself.
    breakable->HitAni(other);
    if (auto* show = gameObject().GetComponent<UltimateShow>()) show->Kick();
  }
}

}  // namespace game
