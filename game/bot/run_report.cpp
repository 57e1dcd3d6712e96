/*
 * Boils the state of a run down to one 64-bit number and wraps it, with the run's counters, in a
 * JSON summary. StateHash feeds values one after another into a single running hash, so both the
 * values and the order they are added in decide the result; adding, dropping or moving a line
 * changes the hash of the same run. BuildRunReport reads the same sources again for its readable
 * fields and ends with that hash as text. Sources that may be absent are looked up through
 * pointers and tested before use, so a report can be made without a battle.
 */
#include "game/bot/run_report.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <type_traits>

#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/scene/world.h"
#include "engine/storage/player_prefs.h"
#include "game/ads/new_sdk_manager.h"
#include "game/core/data_cache.h"
#include "game/core/game_data.h"
#include "game/core/run_stats.h"
#include "game/field/enemy.h"
#include "sdk/ads/ad_network.h"
#include "sdk/analytics/analytics_client.h"

namespace game {
namespace {

// Holds the running hash between Add calls. The result depends on the order of the calls, and
// there is no reset, so each hash starts from a new object.
class Fnv1a {
 public:
  // Integers and bools are hashed as eight bytes of int64_t, floating values as eight bytes of
  // double. The bytes go in as they lie in memory, so hashes compare only between machines of the
  // same byte order.
  template <class T>
  requires std::is_arithmetic_v<T>
  void Add(T value) {
    // Widened first, so a field's width does not change what the hash sees.
    const auto wide =
        static_cast<std::conditional_t<std::is_floating_point_v<T>, double, int64_t>>(value);
    unsigned char bytes[sizeof(wide)];
    std::memcpy(bytes, &wide, sizeof(wide));
    for (unsigned char byte : bytes) {
      // FNV-1a mixes the byte in before it multiplies; swapping the two lines gives a different
      // hash. The product wraps modulo 2^64, which is well defined for unsigned numbers.
      hash_ ^= byte;
      hash_ *= 0x100000001b3ULL;
    }
  }
  // Positions to 1e-3, so float noise below that does not split equal runs.
  void AddRounded(float value) { Add(static_cast<int64_t>(std::llround(value * 1000.0))); }
  uint64_t value() const { return hash_; }

 private:
  uint64_t hash_ = 0xcbf29ce484222325ULL;
};

// The stored dart level, read without DataCache's store-on-first-use.
constexpr const char* kStoredDartLevel = "dartLevel";

// Without a DataCache the answer is 0, the same as for an empty purse.
int StoredMoney() {
  const DataCache* store = DataCache::InstanceOrNull();
  return store ? store->GetCurrentMoneyNum() : 0;
}

int StoredCheckpoint() {
  const DataCache* store = DataCache::InstanceOrNull();
  return store ? store->GetCurrentLevelData() : 0;
}

}  // namespace

// The battle block, the monsters in it and the run counters add nothing at all when their object
// is absent, while the advert and analytics values add a 0 instead. A run without RunStats
// therefore hashes differently from one whose counters are all zero.
uint64_t StateHash(engine::Engine& engine) {
  Fnv1a hash;
  if (const GameData* battle = GameData::InstanceOrNull()) {
    const GameData& d = *battle;
    for (int value : {d.当前总金钱数目, d.当前关卡ID, d.当前敌人数量, d.当前宝箱数量,
                      d.当前BOSS最大血量, d.当前BOSS血量, d.当前能量, d.当前最大能量,
                      d.当前剩余时间, d.当前集火数量, d.当前飞镖等级, d.当前飞镖升级进度}) {
      hash.Add(value);
    }
    hash.Add(d.当前奥义总加成);
    hash.Add(d.当前奥义免费升级进度);
    hash.Add(d.当前忍术重铸免费进度);
    hash.Add(d.isGameOver);
    hash.Add(d.isPowerFull);
    hash.Add(d.bigSkillWorking);
    // Monsters are hashed in list order, so the same monsters held in another order give another
    // hash.
    for (const engine::Ref<Enemy>& monster : d.场上怪物列表) {
      if (!monster || !monster->alive()) continue;
      hash.Add(monster->type);
      hash.Add(monster->size);
      hash.Add(monster->hp);
      // An x of 1.2341 and one of 1.2344 both enter as 1234, while 1.2356 enters as 1236.
      const glm::vec3 at = monster->transform().position();
      hash.AddRounded(at.x);
      hash.AddRounded(at.y);
      hash.AddRounded(at.z);
    }
  }
  hash.Add(StoredMoney());
  hash.Add(StoredCheckpoint());
  hash.Add(engine.prefs().GetInt(kStoredDartLevel, 1));
  if (const RunStats* stats = RunStats::InstanceOrNull()) {
    for (int64_t counter : {stats->runs_started, stats->runs_failed, stats->levels_cleared,
                            stats->bosses_cleared, stats->darts_thrown, stats->monsters_killed,
                            stats->coins_paid, stats->ultimates_fired, stats->ninja_levelups,
                            stats->dart_levelups, stats->ultimate_upgrades, stats->skill_rerolls,
                            stats->boss_rewards_claimed, stats->wheel_spins, stats->peak_objects}) {
      hash.Add(counter);
    }
  }
  // The adverts and analytics are part of the run: a replay that showed other adverts, granted
  // other rewards or sent other events did not play alike.
  const sdk::AdNetwork* network = engine.world().FindObjectOfType<sdk::AdNetwork>(true);
  const NewSDKManager* ads = NewSDKManager::InstanceOrNull();
  const sdk::AnalyticsClient* analytics =
      engine.world().FindObjectOfType<sdk::AnalyticsClient>(true);
  hash.Add(network ? network->shows() : 0);
  hash.Add(ads ? ads->rewardsGranted : 0);
  hash.Add(network ? network->videosCompleted() : 0);
  hash.Add(analytics ? analytics->eventCount() : 0);
  // Drawing from the engine's own source would shift each later draw of the run, so the next
  // number is taken from a copy. It tells apart runs that look alike but have drawn different
  // amounts.
  engine::Random copy = engine.random();
  hash.Add(copy.NextU32());
  return hash.value();
}

std::string HashText(uint64_t hash) {
  // Sixteen digits and the closing zero byte. The padding keeps the width fixed: 255 becomes
  // 00000000000000ff.
  char text[17];
  std::snprintf(text, sizeof(text), "%016llx", static_cast<unsigned long long>(hash));
  return text;
}

nlohmann::ordered_json BuildRunReport(engine::Engine& engine, const RunReportInput& input) {
  const GameData* battle = GameData::InstanceOrNull();
  const RunStats* stats = RunStats::InstanceOrNull();
  const NewSDKManager* ads = NewSDKManager::InstanceOrNull();
  const sdk::AdNetwork* network = engine.world().FindObjectOfType<sdk::AdNetwork>(true);
  const sdk::AnalyticsClient* analytics =
      engine.world().FindObjectOfType<sdk::AnalyticsClient>(true);
  // Reads one counter through a member pointer, giving 0 when there are no run statistics.
  auto counter = [stats](int64_t RunStats::*field) -> int64_t { return stats ? stats->*field : 0; };

  // An ordered_json keeps its keys in insertion order, so the order of the lines below is the
  // order of the fields in the output.
  nlohmann::ordered_json report;
  report["seed"] = input.seed;
  report["game_seconds"] = engine.clock().time();
  report["wall_seconds"] = input.wallSeconds;
  report["fixed_steps"] = engine.clock().fixedStepCount();
  report["level"] = battle ? battle->当前关卡ID : 0;
  report["checkpoint"] = StoredCheckpoint();
  report["money"] = StoredMoney();
  report["runs_started"] = counter(&RunStats::runs_started);
  report["runs_failed"] = counter(&RunStats::runs_failed);
  report["levels_cleared"] = counter(&RunStats::levels_cleared);
  report["bosses_cleared"] = counter(&RunStats::bosses_cleared);
  report["darts_thrown"] = counter(&RunStats::darts_thrown);
  report["monsters_killed"] = counter(&RunStats::monsters_killed);
  report["coins_paid"] = counter(&RunStats::coins_paid);
  report["ultimates_fired"] = counter(&RunStats::ultimates_fired);
  report["ninja_levelups"] = counter(&RunStats::ninja_levelups);
  report["dart_levelups"] = counter(&RunStats::dart_levelups);
  report["ultimate_upgrades"] = counter(&RunStats::ultimate_upgrades);
  report["skill_rerolls"] = counter(&RunStats::skill_rerolls);
  report["boss_rewards_claimed"] = counter(&RunStats::boss_rewards_claimed);
  report["wheel_spins"] = counter(&RunStats::wheel_spins);
  report["ads_shown"] = network ? network->shows() : 0;
  report["rewards_granted"] = ads ? ads->rewardsGranted : 0;
  report["videos_completed"] = network ? network->videosCompleted() : 0;
  report["analytics_events"] = analytics ? analytics->eventCount() : 0;
  // The larger of the two peaks wins: 120 seen by the runner and 150 counted by the game report
  // 150.
  report["peak_objects"] =
      std::max<int64_t>(static_cast<int64_t>(input.peakObjects), counter(&RunStats::peak_objects));
  // The hash covers only the game's side. The seed, the wall time and the runner's own object peak
  // are not in it, so a slower machine does not change it.
  report["state_hash"] = HashText(StateHash(engine));
  return report;
}

}  // namespace game
