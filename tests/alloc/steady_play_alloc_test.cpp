#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "engine/core/engine.h"
#include "engine/scene/world.h"
#include "engine/storage/temp_folder.h"
#include "game/ads/new_sdk_manager.h"
#include "game/bot/auto_player.h"
#include "game/core/data_cache.h"
#include "game/core/game_data.h"
#include "game/core/game_manager.h"
#include "game/core/run_stats.h"
#include "game/scenes/game_scene_builder.h"
#include "sdk/analytics/analytics_client.h"
#include "tests/alloc/allocation_counter.h"
#include "tests/game/scenes/scene_options_fixture.h"

// Steady play allocates nothing, and long play does not grow the heap.
//
// "Steady" here: the bot's battle from level 10, after two game minutes of warm-up (the pools
// of monsters, darts, effects and labels have grown to what the field needs, every routine
// and animation size has been seen once), counting whole frames with their fixed steps. A frame
// does not count when the flow between levels runs in it: a level cleared, failed or started,
// the level number changing, the game over, or a page holding the game at time scale 0 (a page
// opening builds its rows and listeners); nor when the player clicks a button (a page opened
// while the battle runs, an ultimate) or a purchase lands (bought by a click, or paid by the
// video a click started: the progress store may take a key it never had), nor when the game
// makes an object (the rules make some monsters, slices, effects and darts afresh while their
// pools still grow), nor when a list or pool kept across frames meets a new peak of the field
// and takes more room (the engine's growth count). Those may allocate; the battle itself may not.
//
// Under AddressSanitizer the same counting runs: this binary's operator new and delete replace
// the sanitizer's (its own forward to malloc and free, which the sanitizer still checks), so
// only the new/delete mismatch checks are lost, and for this binary alone.
namespace game {
namespace {

using alloc_test::AllocationCounter;

// What tells a frame of battle from a frame of the flow between levels.
struct FlowState {
  int level = 0;
  int64_t runsStarted = 0;
  int64_t runsFailed = 0;
  int64_t levelsCleared = 0;
  bool gameOver = false;
  bool running = false;
  // A level's start, finish and failure each send an analytics event: they mark the flow too.
  int analyticsEvents = 0;

  static FlowState Of(engine::Engine& engine) {
    const GameData& battle = GameData::Instance();
    const RunStats& stats = RunStats::Instance();
    const sdk::AnalyticsClient* analytics = NewSDKManager::Analytics();
    return {battle.当前关卡ID,
            stats.runs_started,
            stats.runs_failed,
            stats.levels_cleared,
            battle.isGameOver,
            engine.clock().timeScale() == 1,
            analytics ? analytics->eventCount() : 0};
  }
  bool Battle() const { return running && !gameOver; }
  bool SameLevel(const FlowState& after) const {
    return level == after.level && runsStarted == after.runsStarted &&
           runsFailed == after.runsFailed && levelsCleared == after.levelsCleared &&
           analyticsEvents == after.analyticsEvents;
  }
};

class SteadyPlayTest : public ::testing::Test {
 protected:
  // A quarter of an hour of a busy field: the engine's own pools (routine frames, animation
  // slots, contact lists) grow at the busiest moments so far, geometrically and ever more
  // rarely, and two minutes left a growth in the counted window for some courses of play.
  static constexpr double kWarmUp = 120;

  // Runs start at the level after the checkpoint.
  void Start(int checkpoint) {
    std::string error;
    ASSERT_TRUE(StartGameScene(engine_, testing::SceneOptions(data_.path()), &error)) << error;
    DataCache::Instance().SetLevelData(checkpoint);
    bot_ = &engine_.world().CreateObject("AutoPlayer").AddComponent<AutoPlayer>();
    GameManager::Instance().StartGame();
    PlayFor(kWarmUp);
  }

  void PlayFor(double gameSeconds) {
    const double until = engine_.clock().time() + gameSeconds;
    // Pages hold the game at time scale 0; the real-time cap only stops a session stuck there.
    const double realLimit = engine_.clock().unscaledTime() + gameSeconds * 10;
    while (engine_.clock().time() < until && engine_.clock().unscaledTime() < realLimit) {
      engine_.Frame(engine::Engine::kHeadlessFrame);
    }
  }

  // The player's clicks on buttons (pages opening, an ultimate fired) are not steady play, nor
  // are the purchases they make, some of which land later, paid by a video a click started.
  int64_t Clicks() const {
    const RunStats& stats = RunStats::Instance();
    return bot_->pageClicks + bot_->ultimatesClicked + stats.ninja_levelups + stats.dart_levelups +
           stats.ultimate_upgrades + stats.skill_rerolls + stats.boss_rewards_claimed +
           stats.wheel_spins;
  }

  AutoPlayer* bot_ = nullptr;
  engine::TempFolder data_{"dartdojo-alloc"};
  engine::Engine engine_{11};
};

TEST_F(SteadyPlayTest, ABattleFrameAndItsFixedStepsAllocateNothing) {
  // Level 10 on: a busy field from the start.
  Start(9);
  constexpr double kCounted = 240;
  int64_t battleFrames = 0;
  const uint64_t stepsBefore = engine_.clock().fixedStepCount();
  uint64_t battleSteps = 0;
  int64_t clicksBefore = Clicks();
  AllocationCounter::Watch();
  const double until = engine_.clock().time() + kCounted;
  const double realLimit = engine_.clock().unscaledTime() + kCounted * 10;
  while (engine_.clock().time() < until && engine_.clock().unscaledTime() < realLimit) {
    const FlowState before = FlowState::Of(engine_);
    const uint64_t stepsAtStart = engine_.clock().fixedStepCount();
    const AllocationCounter::Mark mark = AllocationCounter::Here();
    const uint64_t made = engine_.world().MadeCount();
    const uint64_t grown = engine_.growthCount();
    const int64_t clicks = Clicks();
    engine_.Frame(engine::Engine::kHeadlessFrame);
    const FlowState after = FlowState::Of(engine_);
    // A page a click opened lays its lists out on the frame after: that frame is the click's.
    const bool clicked = Clicks() != clicks || clicks != clicksBefore;
    clicksBefore = clicks;
    if (before.Battle() && after.Battle() && before.SameLevel(after) &&
        engine_.world().MadeCount() == made && engine_.growthCount() == grown && !clicked) {
      ++battleFrames;
      battleSteps += engine_.clock().fixedStepCount() - stepsAtStart;
    } else {
      AllocationCounter::ForgetSince(mark);
    }
  }
  AllocationCounter::Unwatch();
  const uint64_t allocations = AllocationCounter::Count();

  // The window is mostly battle, and battle in earnest: monsters fall and darts fly.
  EXPECT_GT(battleFrames, static_cast<int64_t>(kCounted * 60 / 2));
  EXPECT_GT(battleSteps, (engine_.clock().fixedStepCount() - stepsBefore) / 2);
  EXPECT_GT(RunStats::Instance().monsters_killed, 100);
  EXPECT_EQ(allocations, 0u) << allocations << " allocations in " << battleFrames
                             << " frames of battle (" << battleSteps
                             << " fixed steps); the first:\n"
                             << AllocationCounter::Describe(8)
                             << "(unnamed frames: addr2line -f -C -e alloc_tests OFFSET)";
}

TEST_F(SteadyPlayTest, MinutesOfPlayWithSettledPoolsLeaveTheHeapNoLarger) {
  // The pools and shared lists grow with the field's busiest moments, ever more rarely but for
  // hours. The minutes in which no object was made and no shared list grew show whatever else
  // a session keeps piling up (a log, a record of its events): over three hours their growth
  // adds up to nothing.
  Start(9);
  PlayFor(20 * 60);
  constexpr int kMinutes = 180;
  constexpr int64_t kSlackBytes = 16 * 1024;
  int settled = 0;
  int64_t growth = 0;
  for (int minute = 0; minute < kMinutes; ++minute) {
    const size_t objects = engine_.world().ObjectCount();
    // A minute that sets a new peak of objects at once may double the world's own tables,
    // though it ends with as many objects as it began: that is the pools' growth, not a pile.
    const int64_t peak = RunStats::Instance().peak_objects;
    const uint64_t grown = engine_.sharedGrowthCount();
    const int64_t before = AllocationCounter::LiveBytes();
    PlayFor(60);
    if (engine_.world().ObjectCount() != objects || RunStats::Instance().peak_objects != peak ||
        engine_.sharedGrowthCount() != grown) {
      continue;
    }
    ++settled;
    growth += AllocationCounter::LiveBytes() - before;
  }
  EXPECT_GE(engine_.clock().time(), kWarmUp + (20 + kMinutes) * 60.0)
      << "the session was held by a page";
  EXPECT_GT(settled, kMinutes / 10) << "the pools hardly ever settled";
  EXPECT_LE(growth, kSlackBytes) << "the heap grew " << growth << " bytes over " << settled
                                 << " minutes of play in which no object was made and no shared "
                                    "list grew";
}

}  // namespace
}  // namespace game
