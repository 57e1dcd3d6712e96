/*
 * Binds the level table's column names to the members of LevelConfig that hold them.
 */
#include "game/core/level_config.h"

namespace game {

std::span<const LevelConfig::Field> LevelConfig::Fields() {
  // Static because the returned span only points at the array.
  static constexpr Field fields[] = {
      {"id", &LevelConfig::id},           {"monsterlist", &LevelConfig::monsterlist},
      {"bossmap", &LevelConfig::bossmap}, {"beginningmap", &LevelConfig::beginningmap},
      {"level", &LevelConfig::level},
  };
  return fields;
}

}  // namespace game
