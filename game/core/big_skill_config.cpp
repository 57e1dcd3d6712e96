/*
 * Ties each member name of the ultimate table's JSON to the row field it fills, with the id first
 * as ConfigReader demands.
 */
#include "game/core/big_skill_config.h"

namespace game {

std::span<const BigSkillConfig::Field> BigSkillConfig::Fields() {
  static constexpr Field fields[] = {
      {"id", &BigSkillConfig::id},       {"name", &BigSkillConfig::name},
      {"desc", &BigSkillConfig::desc},   {"maxlevel", &BigSkillConfig::maxlevel},
      {"basic", &BigSkillConfig::basic}, {"growup", &BigSkillConfig::growup},
      {"fade", &BigSkillConfig::fade},
  };
  return fields;
}

}  // namespace game
