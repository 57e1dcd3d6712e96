#include "fuzz/table_target.h"

#include <algorithm>
#include <climits>

#include "fuzz/quiet_output.h"
#include "game/combat/big_skill_ui_logic.h"
#include "game/core/big_skill_config.h"
#include "game/core/config_number.h"
#include "game/core/level_config.h"
#include "game/core/level_lookup.h"
#include "game/core/skill_config.h"
#include "game/core/ui_util.h"

namespace fuzz {
namespace {

using game::ConfigNumber;

// Enough rows to reach every branch; a huge table adds nothing but time.
constexpr size_t kRowsRead = 64;

void AskLevel(int level) {
  game::LevelLookup::Row(level);
  game::LevelLookup::IsBossLevel(level);
  game::LevelLookup::MapStart(level);
  game::LevelLookup::Monsters(level);
}

// Every level of the table, the levels past its end that repeat the last map, and the edges.
void ReadLevels() {
  int last = 0;
  size_t read = 0;
  for (const auto& [id, row] : game::LevelConfig::AllConfig()) {
    if (read++ == kRowsRead) break;
    const std::optional<int> level = ConfigNumber::ToInt(id);
    if (!level) continue;
    last = std::max(last, *level);
    AskLevel(*level);
    ConfigNumber::ToIntList(row.monsterlist);
  }
  // Past the end: the first repeated level and one a few maps on, short of overflowing.
  const int pastEnd = last < INT_MAX - 7 ? last + 1 : INT_MAX;
  const int mapsOn = last < INT_MAX - 7 ? last + 7 : INT_MAX;
  for (int level : {-1, 0, 1, 2, pastEnd, mapsOn, INT_MAX - 1, INT_MAX}) AskLevel(level);
}

void ReadSkills() {
  size_t read = 0;
  for (const auto& [id, row] : game::SkillConfig::AllConfig()) {
    if (read++ == kRowsRead) break;
    ConfigNumber::ToInt(row.type);
    ConfigNumber::ToInt(row.value);
    ConfigNumber::ToInt(row.star);
    game::UIUtil::JsonToIntList(row.value);
  }
}

void ReadUltimates() {
  size_t read = 0;
  for (const auto& [id, row] : game::BigSkillConfig::AllConfig()) {
    if (read++ == kRowsRead) break;
    const int maxLevel = ConfigNumber::ToInt(row.maxlevel).value_or(0);
    const long long basic = ConfigNumber::ToInt(row.basic).value_or(0);
    const long long growup = ConfigNumber::ToInt(row.growup).value_or(0);
    game::BigSkillUILogic::FormatDescription(row.desc, basic);
    game::BigSkillUILogic::FormatDescription(row.desc, basic + (maxLevel - 1LL) * growup);
    if (const std::optional<int> number = ConfigNumber::ToInt(id)) {
      game::BigSkillUILogic::CalculateCost(maxLevel, *number);
    }
  }
}

}  // namespace

bool TableTarget(std::string_view text) {
  QuietOutput quiet;
  const bool levels = game::LevelConfig::Load(text).ok;
  ReadLevels();
  const bool skills = game::SkillConfig::Load(text).ok;
  ReadSkills();
  const bool ultimates = game::BigSkillConfig::Load(text).ok;
  ReadUltimates();
  return levels || skills || ultimates;
}

}  // namespace fuzz
