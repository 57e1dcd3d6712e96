#pragma once

#include <span>
#include <string>
#include <string_view>

#include "game/core/config_table.h"

namespace game {

// A row of the skill-book table. `type` is the effect kind: 4 = `value` shots per volley,
// 5 = `value` spread tracks, 6 = bounce and 7 = pierce with `value` as the count; any other
// kind fights like a plain dart. `star` is the rating from 1.
struct SkillConfig : ConfigTable<SkillConfig> {
  static constexpr std::string_view kAsset = "SkillConfig";
  static std::span<const Field> Fields();

  std::string id;
  std::string name;
  std::string des;
  std::string type;
  std::string value;
  std::string star;
};

}  // namespace game
