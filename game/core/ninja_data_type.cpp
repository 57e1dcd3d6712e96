/*
 * Fills in a starting ninja record, turns a level into speed, attack and price, and draws skills.
 * The whole-number results pass through Truncate, so a very large or undefined power still gives a
 * valid int.
 */
#include "game/core/ninja_data_type.h"

#include <cmath>
#include <limits>

#include "engine/core/debug_log.h"
#include "engine/core/engine.h"

namespace game {
namespace {

// Toward zero, saturating, so an absurd stored level cannot overflow into undefined behaviour.
int Truncate(double value) {
  // NaN fails both range checks below, and casting it to int would be undefined.
  if (std::isnan(value)) return 0;
  constexpr double kLowest = std::numeric_limits<int>::min();
  constexpr double kHighest = std::numeric_limits<int>::max();
  if (value <= kLowest) return std::numeric_limits<int>::min();
  if (value >= kHighest) return std::numeric_limits<int>::max();
  return static_cast<int>(value);
}

SkillDataType RandomSkill(int firstId, int lastId) {
  // Range leaves out its upper bound, hence the + 1 that makes lastId possible.
  return SkillDataType(engine::Engine::Current().random().Range(firstId, lastId + 1), 1);
}

}  // namespace

void NinjaDataType::CreatOriginalNinja(int positionID) {
  basicAttackSpeed = 1.0f;
  basicAttackValue = 10;
  level = 1;
  progress = 0;
  quality = 1;
  name = "青·岚丸" + std::to_string(positionID);
  skillID = 1;
  bigSkill = SkillDataType(0, 0);
  engine::DebugLog::Log("新建初始忍者 " + std::to_string(positionID) + " 号位");
}

float NinjaDataType::GetCurrentAttackSpeed() const {
  return basicAttackSpeed * (static_cast<float>(level) * 0.009f + 0.99f);
}

int NinjaDataType::GetCurrentAttackSpeedForView() const {
  const float speed = GetCurrentAttackSpeed();
  // At level 1 with basic speed 1 the speed is 0.999, which gives about 9.87 and shows as 9.
  return Truncate(2.0f * speed + 16.0f * std::pow(speed, 8.0f) - 8.0f);
}

int NinjaDataType::GetCurrentAttackValue(int level) const {
  // Below level 1 the power would be of a negative number; such a level fights like level 1.
  const float steps = level > 1 ? static_cast<float>(level - 1) : 0.0f;
  // Level 5 with basic value 10: 4 to the power 1.5 is 8, times 10 is 80, and 0.3 of that plus 10
  // gives 34.
  const float growth = std::pow(steps, 1.5f) * static_cast<float>(basicAttackValue);
  return Truncate(static_cast<double>(growth) * 0.3 + basicAttackValue);
}

int NinjaDataType::GetLevelUpCost() const {
  const float base = static_cast<float>(level) * 0.5f + 1.0f;
  // At level 2 the base is 2, so the growth is 35 and the price 85.
  const int growth = Truncate(std::pow(base, 2.2f) * 10.0f - 10.0f);
  return growth > std::numeric_limits<int>::max() - 50 ? std::numeric_limits<int>::max()
                                                       : growth + 50;
}

SkillDataType NinjaDataType::RandomSkillA组() {
  return RandomSkill(1, 3);
}
SkillDataType NinjaDataType::RandomSkillB组() {
  return RandomSkill(4, 5);
}
SkillDataType NinjaDataType::RandomSkillC组() {
  return RandomSkill(6, 7);
}

}  // namespace game
