#include "game/core/config_rules.h"

#include <algorithm>
#include <climits>
#include <iterator>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "game/core/all_enum.h"
#include "game/core/big_skill_config.h"
#include "game/core/config_number.h"
#include "game/core/enemy_manager.h"
#include "game/core/level_config.h"
#include "game/core/skill_config.h"
#include "game/core/ui_util.h"

namespace game {
namespace {

// The loaded rows in the order of their lines, so the first broken row is the one reported.
template <class Table>
std::vector<const Table*> InLineOrder() {
  std::vector<const Table*> rows;
  for (const auto& [id, row] : Table::AllConfig()) rows.push_back(&row);
  // The map sorts ids as text, "10" before "2", so its own order would not follow the lines. The
  // pointers lead into the map and hold only until the table is loaded again.
  std::sort(rows.begin(), rows.end(), [](const Table* a, const Table* b) {
    return Table::LineOf(a->id) < Table::LineOf(b->id);
  });
  return rows;
}

// Runs `rule` (the reason a row is bad, or an empty text) over the rows in line order.
template <class Table, class Rule>
ConfigLoadResult FirstBrokenRow(std::string_view emptyReason, const Rule& rule) {
  ConfigLoadResult result;
  result.rows = static_cast<int>(Table::AllConfig().size());
  // `line` stays 0 here, which makes Describe leave out the line number.
  if (Table::AllConfig().empty()) {
    result.ok = false;
    result.reason = "no rows: " + std::string(emptyReason);
    return result;
  }
  for (const Table* row : InLineOrder<Table>()) {
    std::string reason = rule(*row);
    if (reason.empty()) continue;
    result.ok = false;
    result.line = Table::LineOf(row->id);
    result.reason = std::move(reason);
    return result;
  }
  return result;
}

std::string Quoted(std::string_view text) {
  std::string quoted;
  quoted.reserve(text.size() + 2);
  quoted.push_back('"');
  quoted.append(text);
  quoted.push_back('"');
  return quoted;
}

// Digits only, no leading zero: the text every reader looks an id up by.
std::optional<int> PlainNumber(std::string_view text) {
  // Nine digits reach at most 999999999, which fits an int, so ToInt cannot overflow on what
  // passes these tests.
  constexpr size_t kMostDigits = 9;
  if (text.empty() || text.size() > kMostDigits || text.front() == '0') return std::nullopt;
  if (!std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    return std::nullopt;
  }
  return ConfigNumber::ToInt(text);
}

// The ids of the rows that are written plainly, to find a gap by.
template <class Table>
std::set<int> PlainIds() {
  std::set<int> ids;
  for (const auto& [id, row] : Table::AllConfig()) {
    if (const std::optional<int> number = PlainNumber(id)) ids.insert(*number);
  }
  return ids;
}

// "the id 6" or "the ids 6 to 9".
std::string IdRange(int first, int last) {
  if (first == last) return "the id " + std::to_string(first);
  return "the ids " + std::to_string(first) + " to " + std::to_string(last);
}

// Ids must run 1, 2, 3... each written plainly; `most` caps the number itself. A gap is named at
// the row after it, the line where the missing row belongs.
std::string IdReason(const std::string& id, const std::set<int>& ids, int most) {
  const std::optional<int> number = PlainNumber(id);
  if (!number) return "id " + Quoted(id) + " is not a plain number (digits, no leading zero)";
  if (*number > most) {
    return "id " + id + " is past the highest the game takes (" + std::to_string(most) + ")";
  }
  if (*number > 1 && !ids.contains(*number - 1)) {
    const auto below = ids.lower_bound(*number);
    const int previous = below == ids.begin() ? 0 : *std::prev(below);
    return "id " + id + " leaves a gap: no row has " + IdRange(previous + 1, *number - 1);
  }
  return {};
}

// The field as the game parses it; *reason says why not when it is no number.
std::optional<int> NumberField(std::string_view name, const std::string& text,
                               std::string* reason) {
  std::optional<int> number = ConfigNumber::ToInt(text);
  if (number) return number;
  *reason = std::string(name) + " " + Quoted(text) +
            (ConfigNumber::IsOutOfRange(text)
                 ? " is outside the range of a 32-bit number (-2147483648 to 2147483647)"
                 : " is not a number");
  return number;
}

// The long long parameters take both the int fields and wider limits without narrowing.
std::string OutsideReason(std::string_view name, long long value, long long low, long long high) {
  return std::string(name) + " " + std::to_string(value) + " is outside " + std::to_string(low) +
         " to " + std::to_string(high);
}

std::string MonsterListReason(const LevelConfig& row) {
  if (row.monsterlist.empty()) return "monsterlist is empty";
  std::string error;
  const std::optional<std::vector<int>> types = UIUtil::JsonToIntList(row.monsterlist, &error);
  if (!types) return "monsterlist is not a list of numbers: " + error;
  for (int type : *types) {
    if (type < 0 || type >= EnemyManager::kMonsterTypes) {
      return "monsterlist names monster type " + std::to_string(type) +
             ", which has no template (0 to " + std::to_string(EnemyManager::kMonsterTypes - 1) +
             ")";
    }
  }
  std::string reason;
  const std::optional<int> bossmap = NumberField("bossmap", row.bossmap, &reason);
  if (!bossmap) return reason;
  // Only 1 marks a boss level; any other value would silently play as an ordinary one.
  if (*bossmap != 0 && *bossmap != 1) return OutsideReason("bossmap", *bossmap, 0, 1);
  // The boss reward page reads the whole list as the one boss type.
  if (*bossmap == 1 && types->size() != 1) {
    return "a boss level names one monster type, not " + std::to_string(types->size());
  }
  return {};
}

std::string LevelReason(const LevelConfig& row, const std::set<int>& ids) {
  if (std::string reason = IdReason(row.id, ids, ConfigRules::kMaxLevel); !reason.empty()) {
    return reason;
  }
  if (std::string reason = MonsterListReason(row); !reason.empty()) return reason;
  const int level = *PlainNumber(row.id);
  std::string reason;
  const std::optional<int> mapStart = NumberField("beginningmap", row.beginningmap, &reason);
  if (!mapStart) return reason;
  // Clearing the level stores beginningmap - 1 as the checkpoint, a level already played.
  if (*mapStart < 1 || *mapStart > level) return OutsideReason("beginningmap", *mapStart, 1, level);
  return {};
}

// The case labels come from two enumerations but are compared with the same type number. Their
// values 4, 5, 6 and 7 are distinct, as a switch requires. For other types, `value` has to be a
// number but has no range.
std::string SkillValueReason(int type, int value) {
  switch (type) {
    case static_cast<int>(AllEnum::忍术书本::连续射击_ID_04):
      if (value < 1 || value > ConfigRules::kMaxShots) {
        return OutsideReason("value (shots)", value, 1, ConfigRules::kMaxShots);
      }
      break;
    case static_cast<int>(AllEnum::忍术书本::散弹射击_ID_05):
      if (value < 1 || value > ConfigRules::kMaxTracks) {
        return OutsideReason("value (tracks)", value, 1, ConfigRules::kMaxTracks);
      }
      break;
    case static_cast<int>(AllEnum::飞镖功能A组::弹射):
    case static_cast<int>(AllEnum::飞镖功能A组::穿透):
      if (value < 0 || value > ConfigRules::kMaxDartCount) {
        return OutsideReason("value (count)", value, 0, ConfigRules::kMaxDartCount);
      }
      break;
    default:
      break;
  }
  return {};
}

std::string SkillReason(const SkillConfig& row, const std::set<int>& ids) {
  if (std::string reason = IdReason(row.id, ids, INT_MAX); !reason.empty()) return reason;
  std::string reason;
  const std::optional<int> type = NumberField("type", row.type, &reason);
  if (!type) return reason;
  const std::optional<int> value = NumberField("value", row.value, &reason);
  if (!value) return reason;
  if (reason = SkillValueReason(*type, *value); !reason.empty()) return reason;
  const std::optional<int> star = NumberField("star", row.star, &reason);
  if (!star) return reason;
  if (*star < 1) return "star " + row.star + " is below 1";
  return {};
}

std::string UltimateReason(const BigSkillConfig& row, const std::set<int>& ids) {
  if (std::string reason = IdReason(row.id, ids, INT_MAX); !reason.empty()) return reason;
  std::string reason;
  const std::optional<int> maxLevel = NumberField("maxlevel", row.maxlevel, &reason);
  if (!maxLevel) return reason;
  const std::optional<int> basic = NumberField("basic", row.basic, &reason);
  if (!basic) return reason;
  const std::optional<int> growup = NumberField("growup", row.growup, &reason);
  if (!growup) return reason;
  if (*maxLevel < 1) return "maxlevel " + row.maxlevel + " is below 1";
  // A negative value would heal, and a monster's health could then pass INT32_MAX.
  if (*basic < 0) return "basic " + row.basic + " is negative";
  if (*growup < 0) return "growup " + row.growup + " is negative";
  const long long highest = row.ValueAt(*maxLevel);
  if (highest > ConfigRules::kMaxUltimateValue) {
    return "the value at maxlevel, basic + growup x (maxlevel - 1) = " + std::to_string(highest) +
           ", passes " + std::to_string(ConfigRules::kMaxUltimateValue);
  }
  return {};
}

}  // namespace

ConfigLoadResult ConfigRules::CheckLevels() {
  const std::set<int> ids = PlainIds<LevelConfig>();
  return FirstBrokenRow<LevelConfig>(
      "play starts at level 1", [&ids](const LevelConfig& row) { return LevelReason(row, ids); });
}

ConfigLoadResult ConfigRules::CheckSkills() {
  const std::set<int> ids = PlainIds<SkillConfig>();
  return FirstBrokenRow<SkillConfig>(
      "every ninja starts with skill 1",
      [&ids](const SkillConfig& row) { return SkillReason(row, ids); });
}

ConfigLoadResult ConfigRules::CheckUltimates() {
  const std::set<int> ids = PlainIds<BigSkillConfig>();
  return FirstBrokenRow<BigSkillConfig>(
      "ultimate 1 is unlocked from the start",
      [&ids](const BigSkillConfig& row) { return UltimateReason(row, ids); });
}

}  // namespace game
