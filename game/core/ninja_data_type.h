#pragma once

#include <string>

#include "game/core/skill_data_type.h"

namespace game {

// The stored record of the ninja at one field position, with the formulas that turn it into
// attack speed, attack value and level-up price.
struct NinjaDataType {
  float basicAttackSpeed = 0.0f;
  int basicAttackValue = 0;
  int level = 0;
  int progress = 0;
  int quality = 0;
  std::string name;
  int skillID = 0;
  SkillDataType bigSkill;

  // The starting record; only the name differs between positions.
  void CreatOriginalNinja(int positionID);

  float GetCurrentAttackSpeed() const;
  int GetCurrentAttackSpeedForView() const;
  // Damage of one dart at `level`, which need not be the record's own.
  int GetCurrentAttackValue(int level) const;
  int GetLevelUpCost() const;

  // Level 1 with an id drawn from 1..3, 4..5 and 6..7 respectively.
  static SkillDataType RandomSkillA组();
  static SkillDataType RandomSkillB组();
  static SkillDataType RandomSkillC组();

  friend bool operator==(const NinjaDataType&, const NinjaDataType&) = default;
};

}  // namespace game
