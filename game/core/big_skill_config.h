#pragma once

#include <span>
#include <string>
#include <string_view>

#include "game/core/config_table.h"

namespace game {

// A row of the ultimate table. `desc` holds "{0}" for the current value (ValueAt);
// `fade` is carried but unused.
struct BigSkillConfig : ConfigTable<BigSkillConfig> {
  static constexpr std::string_view kAsset = "BigSkillConfig";
  static std::span<const Field> Fields();

  std::string id;
  std::string name;
  std::string desc;
  std::string maxlevel;
  std::string basic;
  std::string growup;
  std::string fade;

  // The ultimate's value at `level`, the one formula its damage, its page and the table's
  // checks share; a number the table cannot read counts as 0.
  long long ValueAt(int level) const;
};

}  // namespace game
