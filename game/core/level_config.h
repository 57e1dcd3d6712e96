#pragma once

#include <span>
#include <string>
#include <string_view>

#include "game/core/config_table.h"

namespace game {

// A row of the level table. `monsterlist` holds monster types (0..19) separated by ",", a
// single boss type on a boss level; `bossmap` "1" marks a boss level; `beginningmap` is the
// first level of this level's map; `level` the number shown to the player.
struct LevelConfig : ConfigTable<LevelConfig> {
  static constexpr std::string_view kAsset = "LevelConfig";
  static std::span<const Field> Fields();

  std::string id;
  std::string monsterlist;
  std::string bossmap;
  std::string beginningmap;
  std::string level;
};

}  // namespace game
