/*
 * Pairs field names with the string members; the array is static, so the returned span stays valid
 * after the call.
 */
#include "game/core/skill_config.h"

namespace game {

std::span<const SkillConfig::Field> SkillConfig::Fields() {
  static constexpr Field fields[] = {
      {"id", &SkillConfig::id},     {"name", &SkillConfig::name},   {"des", &SkillConfig::des},
      {"type", &SkillConfig::type}, {"value", &SkillConfig::value}, {"star", &SkillConfig::star},
  };
  return fields;
}

}  // namespace game
