#pragma once

#include <optional>
#include <vector>

#include "game/core/level_config.h"

namespace game {

// Level rows by level number, for every level play can reach. The table ends, play does not:
// past its last row the last map repeats, each repetition a new map with the next level
// numbers, the same monsters and the same boss pattern. Everyone who reads a level row by
// number goes through here.
class LevelLookup {
 public:
  LevelLookup() = delete;

  // The table's row, or the row derived from its last map; nothing below level 1, for an
  // empty table, or when the last row's map start is not a level of the table.
  static std::optional<LevelConfig> Row(int level);
  // False when the level has no row.
  static bool IsBossLevel(int level);
  // The first level of the level's map; nothing when the level has no row.
  static std::optional<int> MapStart(int level);
  // The monster types of the level in spawn order; nothing when it has no row or a bad list.
  static std::optional<std::vector<int>> Monsters(int level);
};

}  // namespace game
