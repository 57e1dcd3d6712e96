#pragma once

namespace game {

// A skill id with its level.
struct SkillDataType {
  int id = 0;
  int level = 0;

  SkillDataType() = default;
  SkillDataType(int id, int level) : id(id), level(level) {}

  friend bool operator==(const SkillDataType&, const SkillDataType&) = default;
};

}  // namespace game
