#include "game/core/game_data.h"

#include <cstdint>
#include <limits>
#include <string>

#include "engine/core/debug_log.h"
#include "game/core/all_enum.h"
#include "game/core/big_skill_config.h"
#include "game/core/config_number.h"
#include "game/core/data_cache.h"
#include "game/core/level_config.h"

namespace game {

int GameData::判断当前该领取哪个BOSS的奖励() const {
  DataCache& store = DataCache::Instance();
  const int checkpoint = store.GetCurrentLevelData();
  for (int level = 1; level <= checkpoint; ++level) {
    const LevelConfig* row = LevelConfig::func_Get_hx(std::to_string(level));
    if (!row) {
      engine::DebugLog::Log("GameData: level " + std::to_string(level) +
                            " is missing from the level table");
      continue;
    }
    if (ConfigNumber::ToInt(row->bossmap) == 1 && !store.HasGetBossReward(level)) return level;
  }
  return 0;
}

int GameData::CalculateDartDamage(int dartLevel) {
  const int64_t d = 10 * static_cast<int64_t>(dartLevel) - 9;
  const auto k = static_cast<int64_t>(static_cast<double>(d) * 0.1 + 1.0);
  // The estimate decides the range; inside it the exact product fits in 64 bits.
  const double estimate = static_cast<double>(d) * static_cast<double>(k) * 2.0 + 3.0;
  if (estimate >= std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  if (estimate <= std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  return static_cast<int>(d * k * 2 + 3);
}

int GameData::GetMaxPowerNum() const {
  DataCache& store = DataCache::Instance();
  const auto ultimates = static_cast<int>(BigSkillConfig::AllConfig().size());
  for (int id = ultimates; id >= 1; --id) {
    if (store.获得奥义数据(id) > 0) return id * 100;
  }
  return 100;
}

int GameData::返回忍者品质(int level) {
  using Rank = AllEnum::忍者品质;
  Rank rank = Rank::头目;
  if (level >= -9 && level <= 9) {
    rank = Rank::下忍;
  } else if (level >= 10 && level <= 19) {
    rank = Rank::中忍;
  } else if (level >= 20 && level <= 29) {
    rank = Rank::上忍;
  }
  return static_cast<int>(rank);
}

}  // namespace game
