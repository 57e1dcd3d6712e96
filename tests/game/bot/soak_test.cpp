#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/scene/world.h"
#include "engine/storage/temp_folder.h"
#include "engine/time/scheduler.h"
#include "engine/tween/tween_manager.h"
#include "game/ads/new_sdk_manager.h"
#include "game/bot/auto_player.h"
#include "game/core/game_data.h"
#include "game/core/game_manager.h"
#include "game/core/run_stats.h"
#include "game/scenes/game_scene_builder.h"
#include "sdk/ads/ad_network.h"
#include "tests/game/scenes/scene_options_fixture.h"

namespace game {
namespace {

// Bounds a long session must keep to: pools are reused, nothing piles up. Objects grow while
// new monster and slice kinds first appear (each kind keeps its own pool of whole object
// trees) and settle near 3000 by level 40; twice that would be a leak.
constexpr size_t kMaxObjects = 6000;
constexpr size_t kMaxWaitingRoutines = 2000;
constexpr size_t kMaxAnimations = 2000;
constexpr size_t kMaxFieldEntries = 300;

// Half an hour of play by the automatic player, also run under the sanitizers by the suite.
TEST(SoakTest, HalfAnHourOfBotPlayKeepsEveryCountBounded) {
  engine::TempFolder data("dartdojo-soak");
  engine::Engine engine(21);
  std::string error;
  ASSERT_TRUE(StartGameScene(engine, testing::SceneOptions(data.path()), &error)) << error;
  GameManager::Instance().StartGame();
  engine.world().CreateObject("AutoPlayer").AddComponent<AutoPlayer>();

  constexpr double kGameSeconds = 30 * 60;
  size_t peakObjects = 0, peakWaiting = 0, peakAnimations = 0, peakField = 0;
  // Pages hold the game at time scale 0; the real-time cap only stops a session stuck there.
  while (engine.clock().time() < kGameSeconds && engine.clock().unscaledTime() < kGameSeconds * 3) {
    engine.Advance(1.0);
    const GameData& battle = GameData::Instance();
    peakObjects = std::max(peakObjects, engine.world().ObjectCount());
    peakWaiting = std::max(peakWaiting, engine.scheduler().WaitingCount());
    peakAnimations = std::max(peakAnimations, engine.tweens().ActiveCount());
    peakField = std::max({peakField, battle.场上怪物列表.size(), battle.场上宝箱列表.size()});
  }
  EXPECT_GE(engine.clock().time(), kGameSeconds) << "the session was held by a page";
  EXPECT_LE(peakObjects, kMaxObjects);
  EXPECT_LE(peakWaiting, kMaxWaitingRoutines);
  EXPECT_LE(peakAnimations, kMaxAnimations);
  EXPECT_LE(peakField, kMaxFieldEntries);

  const RunStats& stats = RunStats::Instance();
  EXPECT_GT(stats.levels_cleared, 0);
  EXPECT_GT(stats.monsters_killed, 0);
  EXPECT_GT(stats.runs_failed, 0);
  // The pages were visited and paid through their buttons, and every watched video paid once.
  EXPECT_GT(stats.ninja_levelups, 0);
  EXPECT_GT(stats.ultimate_upgrades, 0);
  EXPECT_GT(stats.boss_rewards_claimed, 0);
  EXPECT_GT(stats.wheel_spins, 0);
  const sdk::AdNetwork* network = engine.world().FindObjectOfType<sdk::AdNetwork>(true);
  ASSERT_NE(network, nullptr);
  EXPECT_GT(network->videosCompleted(), 0);
  EXPECT_EQ(NewSDKManager::Instance().rewardsGranted, network->videosCompleted());
  RecordProperty("peak_objects", static_cast<int>(peakObjects));
}

}  // namespace
}  // namespace game
