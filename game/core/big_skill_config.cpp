/*
 * Maps the ultimate table's field names to row members and computes an ultimate's value for a
 * level.
 */
#include "game/core/big_skill_config.h"

#include "game/core/config_number.h"

namespace game {

std::span<const BigSkillConfig::Field> BigSkillConfig::Fields() {
  // "id" must stay first, as ConfigReader checks. The array is static because the returned span
  // only points at it.
  static constexpr Field fields[] = {
      {"id", &BigSkillConfig::id},       {"name", &BigSkillConfig::name},
      {"desc", &BigSkillConfig::desc},   {"maxlevel", &BigSkillConfig::maxlevel},
      {"basic", &BigSkillConfig::basic}, {"growup", &BigSkillConfig::growup},
      {"fade", &BigSkillConfig::fade},
  };
  return fields;
}

long long BigSkillConfig::ValueAt(int level) const {
  const long long base = ConfigNumber::ToInt(basic).value_or(0);
  const long long growth = ConfigNumber::ToInt(growup).value_or(0);
  // Level 1 gives `basic` itself: with basic 10 and growup 5, level 3 gives 10 + 5 * 2 = 20. The
  // 64-bit product lets the table check see values past the int range.
  return base + growth * (static_cast<long long>(level) - 1);
}

}  // namespace game
