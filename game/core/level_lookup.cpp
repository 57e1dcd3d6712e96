#include "game/core/level_lookup.h"

#include <string>

#include "engine/core/debug_log.h"
#include "game/core/config_number.h"
#include "game/core/ui_util.h"

namespace game {
namespace {

// The last row of the table by level number (ids are decimal texts, so the map's own order is
// not the numeric one).
std::optional<int> LastLevel() {
  std::optional<int> last;
  for (const auto& [id, row] : LevelConfig::AllConfig()) {
    const std::optional<int> number = ConfigNumber::ToInt(id);
    if (number && (!last || *number > *last)) last = number;
  }
  return last;
}

// Where a level's row comes from: the table's own row, or the row of the last map that the
// level repeats, with the first level of the repetition it falls in.
struct RowSource {
  const LevelConfig* row = nullptr;
  std::optional<int> repetitionStart;
};

std::optional<RowSource> FindSource(int level) {
  if (level < 1) return std::nullopt;
  if (const LevelConfig* row = LevelConfig::func_Get_hx(std::to_string(level)))
    return RowSource{row, std::nullopt};
  const std::optional<int> last = LastLevel();
  if (!last || level < *last) return std::nullopt;  // a gap inside the table is a data error
  const LevelConfig* lastRow = LevelConfig::func_Get_hx(std::to_string(*last));
  if (!lastRow) {
    // Its id is not written plainly ("02"): the start refuses such a table.
    engine::DebugLog::Log("LevelLookup: the last level " + std::to_string(*last) +
                          " has no row under its plain number; level " + std::to_string(level) +
                          " has no row");
    return std::nullopt;
  }
  const std::optional<int> mapStart = ConfigNumber::ToInt(lastRow->beginningmap);
  if (!mapStart || *mapStart < 1 || *mapStart > *last) {
    engine::DebugLog::Log("LevelLookup: the last level row has no valid beginningmap (\"" +
                          lastRow->beginningmap + "\"); level " + std::to_string(level) +
                          " has no row");
    return std::nullopt;
  }
  const int mapLength = *last - *mapStart + 1;
  // Whole repetitions of the last map past its start; each one is a map of its own.
  const long long offset = static_cast<long long>(level) - *mapStart;
  const int indexInMap = static_cast<int>(offset % mapLength);
  const LevelConfig* source = LevelConfig::func_Get_hx(std::to_string(*mapStart + indexInMap));
  if (!source) {
    engine::DebugLog::Log("LevelLookup: level " + std::to_string(*mapStart + indexInMap) +
                          " of the last map is missing; level " + std::to_string(level) +
                          " has no row");
    return std::nullopt;
  }
  return RowSource{source, level - indexInMap};
}

}  // namespace

std::optional<LevelConfig> LevelLookup::Row(int level) {
  const std::optional<RowSource> source = FindSource(level);
  if (!source) return std::nullopt;
  LevelConfig row = *source->row;
  if (source->repetitionStart) {
    row.id = std::to_string(level);
    row.beginningmap = std::to_string(*source->repetitionStart);
    row.level = std::to_string(level);
  }
  return row;
}

bool LevelLookup::IsBossLevel(int level) {
  // Asked during battle: the row is read where it lies, not copied.
  const std::optional<RowSource> source = FindSource(level);
  return source && ConfigNumber::ToInt(source->row->bossmap) == 1;
}

std::optional<int> LevelLookup::MapStart(int level) {
  const std::optional<LevelConfig> row = Row(level);
  if (!row) return std::nullopt;
  return ConfigNumber::ToInt(row->beginningmap);
}

std::optional<std::vector<int>> LevelLookup::Monsters(int level) {
  // A repetition keeps its source's monsters.
  const std::optional<RowSource> source = FindSource(level);
  if (!source) return std::nullopt;
  std::string error;
  std::optional<std::vector<int>> types = UIUtil::JsonToIntList(source->row->monsterlist, &error);
  if (!types)
    engine::DebugLog::Log("LevelLookup: level " + std::to_string(level) +
                          " has a bad monsterlist: " + error);
  return types;
}

}  // namespace game
