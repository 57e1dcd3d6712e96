/*
 * Derives battle values from saved progress and pays out coin rewards. Progress is read through
 * DataCache on each call, so results follow the store, and a reward is saved before any display is
 * touched.
 */
#include "game/core/game_data.h"

#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <utility>

#include "engine/core/debug_log.h"
#include "engine/ui/canvas.h"
#include "game/core/all_enum.h"
#include "game/core/big_skill_config.h"
#include "game/core/data_cache.h"
#include "game/core/game_manager.h"
#include "game/core/level_lookup.h"
#include "game/ui/coroutine_manager.h"
#include "game/ui/game_ui_logic.h"
#include "game/ui/tips_ui_logic.h"

namespace game {

// Scans upward, so the lowest unclaimed boss level is paid first. With bosses at 10 and 20, a
// checkpoint of 20 and 10 already claimed, it returns 20. Levels start at 1, which leaves 0 free
// to mean that nothing is owed.
int GameData::判断当前该领取哪个BOSS的奖励() const {
  DataCache& store = DataCache::Instance();
  const int checkpoint = store.GetCurrentLevelData();
  for (int level = 1; level <= checkpoint; ++level) {
    if (LevelLookup::IsBossLevel(level) && !store.HasGetBossReward(level)) return level;
  }
  return 0;
}

int GameData::CalculateDartDamage(int dartLevel) {
  const int64_t d = 10 * static_cast<int64_t>(dartLevel) - 9;
  // For levels from 1 up this gives back the dart level: level 3 has d = 21, and 3.1 truncates to
  // 3, so the damage is 21 x 3 x 2 + 3 = 129.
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
  // Goes from the highest id down and stops at the first unlocked ultimate: with 1 and 3 unlocked
  // the result is 300. Ids are taken to run from 1 to the table's size.
  for (int id = ultimates; id >= 1; --id) {
    if (store.获得奥义数据(id) > 0) return id * 100;
  }
  return 100;
}

int GameData::返回忍者品质(int level) {
  using Rank = AllEnum::忍者品质;
  // Stays in force for every level outside the ranges below, so 30 and above get it, and so does
  // anything under -9.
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

// The callback takes one of two paths: it is called here when there is no tip display, otherwise
// it is handed to the tip.
void GameData::GetRewardMoney(int num, std::function<void()> cb) {
  DataCache::Instance().AddMoney(num);
  if (GameUILogic* hud = GameUILogic::InstanceOrNull(); hud && hud->view && hud->view->moneyText) {
    if (CoroutineManager* animations = CoroutineManager::InstanceOrNull()) {
      animations->PlayMoneyChangeAni(*hud->view->moneyText);
    }
  }
  TipsUILogic* tips = TipsUILogic::InstanceOrNull();
  if (!tips) {
    // The coins are paid either way; the caller's follow-up must not hang on a missing tip.
    engine::DebugLog::Log("GameData::GetRewardMoney: no TipsUILogic, the tip is skipped");
    if (cb) cb();
    return;
  }
  if (GameManager* flow = GameManager::InstanceOrNull(); flow && flow->tipsCanvas) {
    flow->tipsCanvas->gameObject().SetActive(true);
  }
  tips->ShowMoneyTipsOneShot(num, 0.5f, std::move(cb));
}

}  // namespace game
