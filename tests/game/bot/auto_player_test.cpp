#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/engine.h"
#include "engine/scene/world.h"
#include "engine/storage/temp_folder.h"
#include "game/bot/auto_player.h"
#include "game/bot/run_report.h"
#include "game/core/data_cache.h"
#include "game/core/game_data.h"
#include "game/core/game_manager.h"
#include "game/core/run_stats.h"
#include "game/scenes/game_scene_builder.h"
#include "tests/game/scenes/scene_options_fixture.h"

namespace game {
namespace {

// The whole game scene with the automatic player, as the app runs it with --bot.
struct BotRun {
  explicit BotRun(uint64_t runSeed, int checkpointLevel = 0, BotStyle style = {})
      : seed(runSeed), engine(runSeed) {
    std::string error;
    started = StartGameScene(engine, testing::SceneOptions(data.path()), &error);
    EXPECT_TRUE(started) << error;
    if (!started) return;
    if (checkpointLevel > 0) DataCache::Instance().SetLevelData(checkpointLevel);
    bot = &engine.world().CreateObject("AutoPlayer").AddComponent<AutoPlayer>(1, style);
    GameManager::Instance().StartGame();
  }

  // Game seconds, however long the pages hold the game.
  void PlayFor(double gameSeconds) {
    // A page that never closes would stop game time and loop forever. For 240 game seconds the
    // limit is 2460 unscaled seconds; reaching it just returns, and the caller's expectations have
    // to notice the short run.
    const double realLimit = engine.clock().unscaledTime() + gameSeconds * 10 + 60;
    const double until = engine.clock().time() + gameSeconds;
    while (engine.clock().time() < until && engine.clock().unscaledTime() < realLimit) {
      engine.Frame(engine::Engine::kHeadlessFrame);
    }
  }

  nlohmann::ordered_json Report() {
    nlohmann::ordered_json report = BuildRunReport(engine, {seed, 0.0, 0});
    // Elapsed real time has no place in a report that must match between two runs of one seed.
    report.erase("wall_seconds");
    return report;
  }

  uint64_t seed;
  engine::Engine engine;
  engine::TempFolder data;
  bool started = false;
  AutoPlayer* bot = nullptr;
};

int StoredNinjaLevels() {
  int sum = 0;
  for (int position = 0; position < 3; ++position) {
    sum += DataCache::Instance().GetNinjaData(position).level;
  }
  return sum;
}

TEST(AutoPlayerTest, AFreshRunClearsLevelsAndBossesAndSpendsWhatItEarns) {
  BotRun run(11);
  ASSERT_TRUE(run.started);
  const int levelsBefore = StoredNinjaLevels();
  run.PlayFor(240);
  const RunStats& stats = RunStats::Instance();
  EXPECT_GE(stats.levels_cleared, 5);
  EXPECT_GE(stats.bosses_cleared, 1);
  EXPECT_GT(stats.monsters_killed, 50);
  // Leaves room for one dart to kill several monsters: 200 kills need more than 50 darts.
  EXPECT_GT(stats.darts_thrown, stats.monsters_killed / 4);
  EXPECT_GT(stats.coins_paid, 0);
  EXPECT_GE(stats.ultimates_fired, 1);
  EXPECT_GT(GameData::Instance().当前关卡ID, 5);
  EXPECT_GT(DataCache::Instance().GetCurrentLevelData(), 0);
  // The first boss opens the wheel: a free spin and a video spin.
  EXPECT_GE(run.bot->wheelSpins, 1);
  EXPECT_GT(stats.ninja_levelups, 0);
  EXPECT_GT(StoredNinjaLevels(), levelsBefore);
  // Every page was closed again: the game runs.
  EXPECT_EQ(run.engine.clock().timeScale(), 1);
}

TEST(AutoPlayerTest, ARunBeyondItsStrengthFailsAndStartsAgainAtTheCheckpoint) {
  BotRun run(12, 41);
  ASSERT_TRUE(run.started);
  // Read back instead of assuming 41, since the checks below compare with what is really stored.
  const int checkpoint = DataCache::Instance().GetCurrentLevelData();
  ASSERT_GT(checkpoint, 0);
  run.PlayFor(240);
  const RunStats& stats = RunStats::Instance();
  // A second failure shows that the run after the first one really started and was played.
  EXPECT_GE(stats.runs_failed, 2);
  // Each failure starts the next run; the one in progress is not yet failed.
  EXPECT_EQ(stats.runs_started, stats.runs_failed + 1);
  EXPECT_GT(stats.monsters_killed, 0);
  // Failing must not lower the checkpoint, and the bot must not get far enough to raise it. Play
  // resumes at the level after it or later.
  EXPECT_EQ(DataCache::Instance().GetCurrentLevelData(), checkpoint);
  EXPECT_GE(GameData::Instance().当前关卡ID, checkpoint + 1);
}

TEST(AutoPlayerTest, ARichPlayerBuysAndClaimsOnEveryPageThroughItsButtons) {
  // The course of the run decides whether the coins end just short of a dart level, where the
  // bot saves for it and visits nothing else: the hold of 20 to 150 steps keeps this seed's
  // course on the side that visits every page. (With full-gauge holds, seeds 14 and 17 end there.)
  BotRun run(14, 20, {.release = BotStyle::Release::random});
  ASSERT_TRUE(run.started);
  DataCache::Instance().AddMoney(5'000'000);
  // A reroll is the bot's rarest whim (after the book, the dart and the boss reward), about one
  // plan in forty: twenty minutes give every page several turns whatever the run's course.
  run.PlayFor(1200);
  const RunStats& stats = RunStats::Instance();
  EXPECT_GT(stats.ninja_levelups, 0);
  EXPECT_GT(stats.dart_levelups, 0);
  EXPECT_GT(stats.ultimate_upgrades, 0);
  EXPECT_GT(stats.skill_rerolls, 0);
  EXPECT_GT(stats.boss_rewards_claimed, 0);
  EXPECT_GT(run.bot->shopper().bookVisits, 0);
}

TEST(AutoPlayerTest, ASeedReplaysTheSameRunAndAnotherSeedAnother) {
  // Each run is destroyed when the lambda returns, so two runs never share the singletons at the
  // same time.
  auto play = [](uint64_t seed) {
    BotRun run(seed);
    EXPECT_TRUE(run.started);
    run.PlayFor(90);
    // The hash only looks: it leaves the random source as it was.
    const engine::Random before = run.engine.random();
    const uint64_t hash = StateHash(run.engine);
    EXPECT_EQ(StateHash(run.engine), hash);
    engine::Random after = run.engine.random();
    EXPECT_EQ(engine::Random(before).NextU32(), after.NextU32());
    return run.Report();
  };
  const nlohmann::ordered_json first = play(21);
  const nlohmann::ordered_json again = play(21);
  const nlohmann::ordered_json other = play(22);
  // Comparing the dumped text covers every remaining field and the order of the keys.
  EXPECT_EQ(first.dump(), again.dump());
  EXPECT_GT(first["monsters_killed"].get<int>(), 0);
  EXPECT_EQ(first["state_hash"].get<std::string>().size(), 16u);
  // Only the hash is compared, because plain counters could happen to agree between two seeds.
  EXPECT_NE(first["state_hash"], other["state_hash"]);
}

}  // namespace
}  // namespace game
