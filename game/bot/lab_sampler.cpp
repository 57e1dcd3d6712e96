/*
 * Gathers progress figures from a running game into JSON samples. Watch compares the clock and the
 * run counters with its previous look and adds the differences to a per-level tally; Take joins
 * that tally with the current totals and empties it. Watch has to run often, because everything
 * that happened between two looks goes to the single level seen at the earlier one.
 */
#include "game/bot/lab_sampler.h"

#include <string>

#include "engine/core/engine.h"
#include "engine/scene/world.h"
#include "engine/storage/player_prefs.h"
#include "game/ads/new_sdk_manager.h"
#include "game/bot/run_report.h"
#include "game/core/big_skill_config.h"
#include "game/core/data_cache.h"
#include "game/core/game_data.h"
#include "game/core/run_stats.h"
#include "sdk/ads/ad_network.h"

namespace game {
namespace {

constexpr int kNinjas = 3;

// Read straight from the store: DataCache's getters store a default on first use, and a sample
// must not write. The keys are DataCache's.
int StoredInt(engine::Engine& engine, const std::string& key, int fallback) {
  return engine.prefs().GetInt(key, fallback);
}

// Listed by position, 0 to 2; a ninja with no stored level counts as level 1.
nlohmann::ordered_json NinjaLevels(engine::Engine& engine) {
  nlohmann::ordered_json levels = nlohmann::ordered_json::array();
  for (int position = 0; position < kNinjas; ++position) {
    levels.push_back(StoredInt(engine, "ninjaLevel" + std::to_string(position), 1));
  }
  return levels;
}

// By id; the first is unlocked from the start.
nlohmann::ordered_json UltimateLevels(engine::Engine& engine) {
  nlohmann::ordered_json levels = nlohmann::ordered_json::object();
  for (const auto& [id, row] : BigSkillConfig::AllConfig()) {
    // With nothing stored, id "1" reads as level 1 and the others as 0, meaning still locked.
    levels[id] = StoredInt(engine, "bigSkillLevel_" + id, id == "1" ? 1 : 0);
  }
  return levels;
}

}  // namespace

// Charges the time since the last look to the level seen then, before taking note of the current
// one. If level 4 was seen at 100.0 s and the look at 100.5 s finds level 5 and one more clear,
// level 4 gets the 0.5 s and the clear.
void LabSampler::Watch(engine::Engine& engine) {
  const GameData* battle = GameData::InstanceOrNull();
  const RunStats* stats = RunStats::InstanceOrNull();
  const double now = engine.clock().time();
  // Before the first run (loading, title) no level is in play.
  const bool playing = battle && stats && stats->runs_started > 0;
  // level_ is 0 until a first look during play has stored the counters, so there is nothing to
  // compare with before that.
  if (playing && level_ > 0) {
    LevelTally& tally = levels_[level_];
    tally.seconds += now - time_;
    tally.cleared += stats->levels_cleared - cleared_;
    tally.failed += stats->runs_failed - failed_;
  }
  // Moved on even when no level is in play, so that time spent loading or on the title is not
  // charged to a level later.
  time_ = now;
  if (!playing) return;
  level_ = battle->当前关卡ID;
  cleared_ = stats->levels_cleared;
  failed_ = stats->runs_failed;
}

// Totals whose source object does not exist yet are reported as 0, so a sample has the same keys
// at any stage.
nlohmann::ordered_json LabSampler::Take(engine::Engine& engine) {
  const GameData* battle = GameData::InstanceOrNull();
  const RunStats* stats = RunStats::InstanceOrNull();
  const NewSDKManager* ads = NewSDKManager::InstanceOrNull();
  const sdk::AdNetwork* network = engine.world().FindObjectOfType<sdk::AdNetwork>(true);
  const DataCache* store = DataCache::InstanceOrNull();
  auto counter = [stats](int64_t RunStats::*field) -> int64_t { return stats ? stats->*field : 0; };

  nlohmann::ordered_json sample;
  sample["game_seconds"] = engine.clock().time();
  sample["level"] = battle ? battle->当前关卡ID : 0;
  sample["checkpoint"] = store ? store->GetCurrentLevelData() : 0;
  sample["money"] = store ? store->GetCurrentMoneyNum() : 0;
  sample["coins_paid"] = counter(&RunStats::coins_paid);
  sample["coins_spent"] = counter(&RunStats::coins_spent);
  sample["ninja_levels"] = NinjaLevels(engine);
  sample["dart_level"] = StoredInt(engine, "dartLevel", 1);
  sample["ultimate_levels"] = UltimateLevels(engine);
  sample["ninja_levelups"] = counter(&RunStats::ninja_levelups);
  sample["dart_levelups"] = counter(&RunStats::dart_levelups);
  sample["ultimate_upgrades"] = counter(&RunStats::ultimate_upgrades);
  sample["skill_rerolls"] = counter(&RunStats::skill_rerolls);
  sample["runs_started"] = counter(&RunStats::runs_started);
  sample["runs_failed"] = counter(&RunStats::runs_failed);
  sample["levels_cleared"] = counter(&RunStats::levels_cleared);
  sample["bosses_cleared"] = counter(&RunStats::bosses_cleared);
  sample["boss_rewards_claimed"] = counter(&RunStats::boss_rewards_claimed);
  sample["wheel_spins"] = counter(&RunStats::wheel_spins);
  sample["videos_completed"] = network ? network->videosCompleted() : 0;
  sample["rewards_granted"] = ads ? ads->rewardsGranted : 0;
  sample["ultimates_fired"] = counter(&RunStats::ultimates_fired);
  nlohmann::ordered_json levels = nlohmann::ordered_json::object();
  for (const auto& [level, tally] : levels_) {
    levels[std::to_string(level)] = {
        {"seconds", tally.seconds}, {"cleared", tally.cleared}, {"failed", tally.failed}};
  }
  // Only the tally is emptied. The last level, time and counters stay, so the stretch up to the
  // next Watch is counted in the next sample and not lost.
  levels_.clear();
  sample["levels"] = std::move(levels);
  sample["state_hash"] = HashText(StateHash(engine));
  return sample;
}

}  // namespace game
