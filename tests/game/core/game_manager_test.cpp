/*
 * Plays the level flow on simulated time and checks the countdown, failure and restart, level
 * finishes, power and focus counters, and the menu's runners. The first fixture has recording
 * monsters and bare canvases, so the timing of the flow is seen alone; the second adds the real
 * HUD and tips to read the clock as text; the third builds the real monsters and stage. Delays are
 * mostly checked from both sides, by advancing to just before the expected moment and then just
 * past it. The levels come from small tables loaded per test, and the battle state is often
 * written directly to reach a situation without playing up to it.
 */
#include "game/core/game_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "game/core/sound_manager.h"
#include "game/field/running_monster.h"
#include "game/scenes/field_builder.h"
#include "game/scenes/hud_builder.h"
#include "game/scenes/level_builder.h"
#include "game/scenes/monster_builder.h"
#include "game/scenes/scene_context.h"
#include "game/scenes/tips_builder.h"
#include "game/ui/game_ui_logic.h"
#include "tests/game/core/level_fixture.h"

namespace game {
namespace {

using testing::LoadLevels;

// Adds the GameManager with its canvases to the level scene. The base class has already made the
// managers, the spawner and the templates by the time the members below are initialised.
class GameManagerTest : public testing::LevelScene {
 protected:
  GameManagerTest() {
    // Play goes on past level 8.
    testing::LoadTwoMaps();
    // These references are set before the first frame, because Start builds the menu's runners
    // under enemyParent.
    flow.enemyParent = runnerParent;
    flow.tipsCanvas = Canvas("tips");
    flow.circleDrawCanvas = Canvas("wheel");
    flow.mainUICanvas = Canvas("menu");
    flow.gameUICanvas = Canvas("hud");
    // The wheel and the HUD begin hidden, so a test that finds them active knows that the flow
    // opened them.
    flow.circleDrawCanvas->gameObject().SetActive(false);
    flow.gameUICanvas->gameObject().SetActive(false);
  }

  engine::Canvas& Canvas(const std::string& name) {
    return world.CreateObject(name).AddComponent<engine::Canvas>();
  }

  // A level finish as the last monster's death calls it.
  void FinishLevel(int level, int timeLeft) {
    // LevelFinish reads the level and the time left from the battle state, so both are set first.
    // This allows a finish of any level without playing the ones before it.
    battle.当前关卡ID = level;
    battle.当前剩余时间 = timeLeft;
    flow.LevelFinish();
  }

  engine::Transform& runnerParent = world.CreateObject("runners").transform();
  GameManager& flow = managers.AddComponent<GameManager>();
};

// Minutes are not wrapped into hours: 6000 s is 6000 / 60 = 100 minutes and takes three digits.
// The pairs 59 and 60, and 9 and 75, cover the carry and the zero padding.
TEST(GameManagerFormatTest, TimeShowsMinutesAndSecondsWithTwoDigits) {
  struct Case {
    int seconds;
    const char* shown;
  };
  const Case cases[] = {{75, "01:15"}, {9, "00:09"},    {0, "00:00"},    {60, "01:00"},
                        {59, "00:59"}, {3599, "59:59"}, {6000, "100:00"}};
  for (const Case& c : cases) EXPECT_EQ(GameManager::FormatTime(c.seconds), c.shown);
}

// The clock starts at once with 30 s, but the level itself waits for a lead-in. It is still 0
// after 3.1 s and has become 1 by 3.25 s, when the spawner works too.
TEST_F(GameManagerTest, TheFirstRunPlaysLevelOneAfterItsLeadIn) {
  flow.StartGame();
  EXPECT_FALSE(flow.mainUICanvas->gameObject().activeSelf());
  EXPECT_TRUE(flow.gameUICanvas->gameObject().activeSelf());
  EXPECT_FALSE(battle.isGameOver);
  // The first tick has shown 00:30 already.
  EXPECT_EQ(battle.当前剩余时间, 29);
  EXPECT_EQ(battle.当前最大能量, 100);
  EXPECT_EQ(battle.当前飞镖等级, 1);
  EXPECT_FLOAT_EQ(battle.当前奥义总加成, 1.0f);
  EXPECT_EQ(engine.prefs().GetString("guideShow"), "true");
  EXPECT_TRUE(flow.timer_C.Running());
  EXPECT_TRUE(flow.focusAdd_C.Running());

  engine.Advance(3.1);
  EXPECT_EQ(battle.当前关卡ID, 0);
  EXPECT_FALSE(spawner.isWorking);
  engine.Advance(0.15);
  EXPECT_EQ(battle.当前关卡ID, 1);
  EXPECT_TRUE(spawner.isWorking);
  EXPECT_TRUE(flow.tipsCanvas->gameObject().activeSelf());
}

// The run goes back to the start of the map, not to the level stored: level 6 lies in the map
// 5..8, so play starts at 5.
TEST_F(GameManagerTest, ARunStartsAtTheStoredCheckpoint) {
  store.SetLevelData(6);
  flow.StartGame();
  engine.Advance(3.25);
  EXPECT_EQ(battle.当前关卡ID, 5);
}

// Each tick shows the stored time and then lowers it, so the stored value is one behind the clock.
// The tick at 0 s shows 30 and stores 29, the one at 29 s shows 1 and stores 0, and the one at 30
// s finds 0 and fails the run. Storing 0 is therefore not yet a failure.
TEST_F(GameManagerTest, TheRunFailsInTheTickThatShowsZero) {
  flow.StartGame();
  engine.Advance(29.5);  // 00:01 shown at 29 s
  EXPECT_FALSE(battle.isGameOver);
  EXPECT_EQ(battle.当前剩余时间, 0);
  engine.Advance(0.55);
  EXPECT_TRUE(battle.isGameOver);
  // The countdown ended with the failure: nothing ticks below zero.
  EXPECT_FALSE(flow.timer_C.Running());
  engine.Advance(2);
  EXPECT_EQ(battle.当前剩余时间, 0);
}

TEST_F(GameManagerTest, AFailedRunClearsTheFieldAndStartsAgain) {
  flow.StartGame();
  engine.Advance(3.25);
  // One breakable on the field makes the moment of the clearing visible through the count.
  spawner.CreatSurpise(0, 1.0f, {0, 0, 30});
  flow.LevelFail();
  EXPECT_TRUE(battle.isGameOver);
  // The clearing comes about 1 s after the failure: the breakable is still counted at 0.9 s and
  // gone at 1.1 s.
  engine.Advance(0.9);
  EXPECT_EQ(battle.当前宝箱数量, 1);
  engine.Advance(0.2);
  EXPECT_EQ(battle.当前宝箱数量, 0);
  EXPECT_TRUE(battle.isGameOver);
  // The walk-off takes 4 s; then the next run begins from the checkpoint.
  engine.Advance(3.8);
  // Now 4.9 s after the failure, just short of the 1 s before the clearing plus the 4 s of the
  // walk-off. The next step reaches 5.1 s, and the new run has already made its first tick, from
  // 30 to 29.
  EXPECT_TRUE(battle.isGameOver);
  engine.Advance(0.2);
  EXPECT_FALSE(battle.isGameOver);
  EXPECT_EQ(battle.当前剩余时间, 29);
  engine.Advance(3.3);
  EXPECT_EQ(battle.当前关卡ID, 1);
}

// Each finish stores a checkpoint, moves on by one level and starts one more wave. For level 6 the
// time is 30 + 20 = 50, and the checkpoint is 5 - 1 = 4 because its map begins at 5.
TEST_F(GameManagerTest, ALevelFinishSetsTheClockAndSpawnsTheNextLevel) {
  struct Case {
    int level;
    int timeLeft;
    int timeAfter;
    int checkpoint;
  };
  const Case cases[] = {
      {1, 3, 23, 0},   // normal: +20 s
      {4, 3, 40, 0},   // boss: set to 40 s, not added
      {6, 30, 50, 4},  // the checkpoint is the level's map start - 1
      {8, 55, 40, 4},  // a boss finish can also take time away
  };
  for (const Case& c : cases) {
    // The cases share one spawner, so the wave count is compared with its value before this finish
    // rather than with a fixed number.
    const int waves = spawner.刷怪次数;
    FinishLevel(c.level, c.timeLeft);
    EXPECT_EQ(battle.当前剩余时间, c.timeAfter) << "level " << c.level;
    EXPECT_EQ(store.GetCurrentLevelData(), c.checkpoint) << "level " << c.level;
    EXPECT_EQ(battle.当前关卡ID, c.level + 1);
    EXPECT_EQ(spawner.刷怪次数, waves + 1);
    EXPECT_TRUE(spawner.isWorking);
  }
}

// Of the boss levels 4, 8 and 12, the wheel opens after 4 and 12, which are eight apart, and stays
// shut after 8.
TEST_F(GameManagerTest, ABossFinishOpensTheWheelOnlyEveryEighthLevelFromFour) {
  struct Case {
    int level;
    bool wheel;
  };
  // Level 12 lies past the table: its row repeats the last map, boss included.
  const Case cases[] = {{4, true}, {8, false}, {12, true}};
  for (const Case& c : cases) {
    // Closes what the case before may have opened, since a wheel left active would hide a missing
    // or early opening.
    flow.circleDrawCanvas->gameObject().SetActive(false);
    FinishLevel(c.level, 10);
    // The wheel appears about 2 s after the finish: it must still be shut at 1.9 s, and the final
    // check is made at 2.1 s.
    engine.Advance(1.9);
    EXPECT_FALSE(flow.circleDrawCanvas->gameObject().activeSelf()) << "level " << c.level;
    engine.Advance(0.2);
    EXPECT_EQ(flow.circleDrawCanvas->gameObject().activeSelf(), c.wheel) << "level " << c.level;
  }
}

TEST_F(GameManagerTest, PlayGoesOnPastTheLastLevelOfTheTable) {
  FinishLevel(8, 10);
  EXPECT_EQ(battle.当前关卡ID, 9);
  // Leaves time for both monsters of the wave to be placed before the list is read.
  engine.Advance(3);
  // Level 9 repeats level 5: two monsters of type 3, normal sized.
  std::vector<testing::TestMonster*> monsters = Monsters();
  // Stops here on a wrong count, since the lines below index the list.
  ASSERT_EQ(monsters.size(), 2u);
  EXPECT_EQ(monsters[0]->type, 3);
  EXPECT_NE(monsters[0]->size, 5);
}

// With nothing to kill, no death could ever finish the level, so the spawner has to report the
// empty wave and let the flow move on. Types -1 and 20 lie just outside the valid range 0..19.
TEST_F(GameManagerTest, AWaveWithoutMonstersCountsAsCleared) {
  // Nothing to place, or only types without a template (a table the start would refuse).
  for (const char* monsters : {"", "99", "-1,20"}) {
    // Created anew in each round, so a message logged for one list cannot satisfy the check for
    // the next.
    testing::LogCapture log;
    LoadLevels({{1, monsters}, {2, "0"}});
    battle.当前关卡ID = 1;
    battle.当前剩余时间 = 10;
    spawner.StartCreatEnemyCoroutine(1);
    engine.Advance(2.9);
    EXPECT_EQ(battle.当前关卡ID, 2) << '"' << monsters << '"';
    // The 10 s set above plus the 20 s of a normal finish. StartGame is not called, so its
    // countdown does not take seconds away.
    EXPECT_EQ(battle.当前剩余时间, 30) << '"' << monsters << '"';
    EXPECT_TRUE(log.Contains("without monsters")) << '"' << monsters << '"';
  }
}

// Reaching the cap exactly does not set the full flag: 80 + 20 gives 100 without it, while 100 + 1
// stays at 100 and sets it. The sum 50 + 2147483647 does not fit an int, so the case also demands
// that the addition does not wrap to a negative number.
TEST_F(GameManagerTest, PowerStaysWithinItsCapAndFillsOnlyWhenPassingIt) {
  struct Case {
    int before;
    int add;
    int after;
    bool full;
  };
  const Case cases[] = {
      {80, 50, 100, true}, {80, 20, 100, false}, {30, -100, 0, false},
      {0, 1, 1, false},    {100, 1, 100, true},  {50, 2147483647, 100, true},
  };
  battle.当前最大能量 = 100;
  for (const Case& c : cases) {
    battle.当前能量 = c.before;
    // Cleared before each case, so that the flag seen afterwards comes from this one call.
    battle.isPowerFull = false;
    flow.AddPower(c.add);
    EXPECT_EQ(battle.当前能量, c.after) << c.before << " + " << c.add;
    EXPECT_EQ(battle.isPowerFull, c.full) << c.before << " + " << c.add;
  }
}

TEST_F(GameManagerTest, TheAutomaticPowerRoutineRunsOnceAtATime) {
  // A cap of 300 keeps the routine far from full while it is measured.
  battle.当前最大能量 = 300;
  flow.StartAutoPowerAdd();
  flow.StartAutoPowerAdd();
  // The measurement starts with the routine already under way. One second then holds 1 / 0.05 = 20
  // additions; two routines side by side would give about 40, far outside the tolerance of 1.
  engine.Advance(0.1);
  const int before = battle.当前能量;
  engine.Advance(1.0);
  // One every 0.05 s: restarting replaced the first routine instead of adding a second.
  EXPECT_NEAR(battle.当前能量 - before, 20, 1);
}

// Both ends clamp: 0 + 25 becomes 20 and 5 - 9 becomes 0. The most negative case, 3 - 2147483647,
// still has to end at 0.
TEST_F(GameManagerTest, FocusCountStaysWithinZeroAndTwenty) {
  struct Case {
    int before;
    int add;
    int after;
  };
  const Case cases[] = {{0, 25, 20}, {19, 1, 20}, {20, 1, 20}, {5, -9, 0}, {3, -2147483647, 0}};
  for (const Case& c : cases) {
    battle.当前集火数量 = c.before;
    flow.AddFocusCount(c.add);
    EXPECT_EQ(battle.当前集火数量, c.after) << c.before << " + " << c.add;
  }
}

// The count jumps from 0 to 3 between 2.15 s and 2.25 s and then grows by one about every 0.2 s.
// From 4 to 20 takes 16 such steps, about 3.2 s, so 5 s is enough to reach the cap and show that
// it holds.
TEST_F(GameManagerTest, TheFocusRoutineStartsAfterTwoSecondsWithThree) {
  flow.StartAutoFocusCountAdd();
  engine.Advance(2.15);
  EXPECT_EQ(battle.当前集火数量, 0);
  engine.Advance(0.1);
  EXPECT_EQ(battle.当前集火数量, 3);
  engine.Advance(0.2);
  EXPECT_EQ(battle.当前集火数量, 4);
  engine.Advance(5);
  EXPECT_EQ(battle.当前集火数量, 20);
  // A restart while counting waits no lead-in.
  battle.当前集火数量 = 10;
  flow.StartAutoFocusCountAdd();
  engine.Advance(0.25);
  EXPECT_EQ(battle.当前集火数量, 11);
  flow.StopAutoFocusCountAdd();
  engine.Advance(1);
  EXPECT_EQ(battle.当前集火数量, 11);
}

TEST_F(GameManagerTest, ClearMapDestroysEveryBreakable) {
  battle.当前关卡ID = 1;
  std::vector<engine::Ref<engine::GameObject>> breakables;
  // Alternates between the two breakable templates, so both kinds have to be cleared.
  for (int i = 0; i < 4; ++i) breakables.emplace_back(spawner.CreatSurpise(i % 2, 1.0f, {}));
  // Set to more than the four on the field to show that clearing subtracts what it destroys, 6 - 4
  // = 2, instead of resetting the count to zero.
  battle.当前宝箱数量 = 6;  // counted elsewhere too
  flow.ClearMap();
  EXPECT_TRUE(battle.场上宝箱列表.empty());
  EXPECT_EQ(battle.当前宝箱数量, 2);
  // The references are checked one frame after the call, not straight after it.
  engine.Frame(1.0 / 60);
  for (const auto& breakable : breakables) EXPECT_FALSE(breakable);
}

// The five stand 3.5 apart and centred on zero, at x = -7, -3.5, 0, 3.5 and 7. Their depth is
// checked as a range from -1.5 to 3.5. Having no Enemy component keeps them apart from the
// monsters of a battle.
TEST_F(GameManagerTest, TheMenuHasFiveRunnersThatAreNoMonsters) {
  engine.Frame(1.0 / 60);  // Start builds them
  ASSERT_EQ(flow.runningMonsterList.size(), 5u);
  for (int i = 0; i < 5; ++i) {
    RunningMonster& runner = *flow.runningMonsterList[static_cast<size_t>(i)];
    const glm::vec3 at = runner.transform().position();
    EXPECT_FLOAT_EQ(at.x, static_cast<float>(i) * 3.5f - 7.0f);
    EXPECT_FLOAT_EQ(at.y, 1.5f);
    EXPECT_GE(at.z, -1.5f);
    EXPECT_LE(at.z, 3.5f);
    EXPECT_EQ(runner.transform().parent(), &runnerParent);
    EXPECT_EQ(runner.gameObject().GetComponent<Enemy>(), nullptr);
  }
  // Building them again replaces the old ones.
  flow.CreatRuningMoster();
  engine.Frame(1.0 / 60);
  // Ten children here would mean that the first five had been left behind.
  EXPECT_EQ(runnerParent.children().size(), 5u);
}

// The clock as the player sees it, on the real HUD and tips, with the warning's sound.
class GameManagerClockTest : public GameManagerTest {
 protected:
  GameManagerClockTest() {
    // The builders reach the flow through this context, so it has to be complete before they are
    // called.
    SceneContext context;
    context.world = &world;
    context.managers = &managers.transform();
    context.gameManager = &flow;
    BuildHud(world, context);
    BuildTips(world, context);
    engine::GameObject& soundObject = world.CreateObject("sound");
    // The clip lasts 0.1 s, shorter than the second between ticks. A test sees it playing only if
    // it looks within 0.1 s of a tick, and silence later means that no new tick started it.
    sound.timePass = std::make_shared<engine::AudioClip>("timePass", 0.1f);
    for (int i = 0; i < 4; ++i) {
      sound.audioSourceList.emplace_back(soundObject.AddComponent<engine::AudioSource>());
    }
    // One frame lets the new components start before a test reads the clock text.
    engine.Frame(1.0 / 60);
  }

  std::string Shown() const { return GameUILogic::Instance().view->timeText->text; }

  // Compares the clip as well as the playing state, so another sound on one of the sources does
  // not count as the warning.
  bool WarningSounds() const {
    for (const auto& source : sound.audioSourceList) {
      if (source->isPlaying() && source->clip == sound.timePass) return true;
    }
    return false;
  }

  SoundManager& sound = world.CreateObject("sounds").AddComponent<SoundManager>();
};

// The first step of 20.05 s puts each later check 0.05 s after a tick, inside the 0.1 s of the
// warning clip. At 20 s the clock shows 30 - 20 = 10 without a sound; the next tick shows 9 with
// one.
TEST_F(GameManagerClockTest, TheClockCountsDownAndWarnsFromNineSeconds) {
  flow.StartGame();
  EXPECT_EQ(Shown(), "00:30");
  engine.Advance(20.05);
  EXPECT_EQ(Shown(), "00:10");
  EXPECT_FALSE(WarningSounds());
  engine.Advance(1);
  EXPECT_EQ(Shown(), "00:09");
  EXPECT_TRUE(WarningSounds());
  engine.Advance(1);
  EXPECT_EQ(Shown(), "00:08");
  EXPECT_TRUE(WarningSounds());
  engine.Advance(7);
  EXPECT_EQ(Shown(), "00:01");
  EXPECT_FALSE(battle.isGameOver);
  engine.Advance(1);
  EXPECT_EQ(Shown(), "00:00");
  EXPECT_TRUE(battle.isGameOver);
  engine.Advance(0.5);
  EXPECT_FALSE(WarningSounds());  // the failed run's clock is silent
  EXPECT_EQ(Shown(), "00:00");
}

// The tick at 27 s shows 30 - 27 = 3 and leaves 2 stored. The finish makes that 2 + 20 = 22, which
// the tick at 28 s then shows.
TEST_F(GameManagerClockTest, ANormalFinishAddsTwentySecondsToTheShownClock) {
  flow.StartGame();
  engine.Advance(27.05);  // 00:03 shown, 2 s left to count
  FinishLevel(1, battle.当前剩余时间);
  engine.Advance(1);
  EXPECT_EQ(Shown(), "00:22");
}

// The level flow with the real monsters, stage, HUD and tips.
class LevelFlowSceneTest : public ::testing::Test {
 protected:
  LevelFlowSceneTest() {
    tables.Ultimates(3);
    engine::GameObject& managers = world.CreateObject("managers");
    managers.AddComponent<GameData>();
    managers.AddComponent<DataCache>();
    managers.AddComponent<GamePrefab>();
    managers.AddComponent<SoundManager>();
    context.world = &world;
    context.managers = &managers.transform();
    context.fieldRoot = &world.CreateObject("field").transform();
    context.enemyParent = &world.CreateObject("enemies", context.fieldRoot).transform();
    // All five builders work on the same context and run inside one Build call, followed by a
    // frame, so the tests begin with a scene that has started.
    world.Build([&] {
      BuildLevel(world, context);
      BuildField(world, context);
      BuildMonsters(world, context);
      BuildHud(world, context);
      BuildTips(world, context);
    });
    engine.Frame(1.0 / 60);
  }

  engine::Engine engine;
  testing::ConfigTables tables;
  engine::World& world = engine.world();
  SceneContext context;
};

// Kills each monster as soon as it appears, so the field is empty several times before the spawner
// is done. The level must not finish in one of those gaps, but it must finish once the wave has
// ended.
TEST_F(LevelFlowSceneTest, AnEmptyFieldFinishesTheLevelOnlyOnceTheWaveHasEnded) {
  LoadLevels({{1, "0,0,0"}, {2, "1"}});
  GameData& battle = GameData::Instance();
  EnemyManager& spawner = EnemyManager::Instance();
  battle.当前关卡ID = 1;
  battle.当前剩余时间 = 100;
  spawner.InitEnemyPool();
  spawner.StartCreatEnemyCoroutine(1);
  // One of the smallest size, which does not split, dies and leaves before the wave's first.
  spawner.CreatEnemy(0, 1, {0, 0, 20});

  int emptyWhileWorking = 0;
  bool finishedWhileWorking = false;
  // Ends with the change of level, or after 60 * 30 frames, which is 30 s of game time, if it
  // never comes.
  for (int frame = 0; frame < 60 * 30 && battle.当前关卡ID == 1; ++frame) {
    const bool working = spawner.isWorking;
    // Works on a copy, because a killed monster can alter the battle's own list during the loop.
    std::vector<engine::Ref<Enemy>> field = battle.场上怪物列表;
    for (const engine::Ref<Enemy>& monster : field) {
      if (monster && monster->alive()) monster->HpReduce(1000000);
    }
    engine.Frame(1.0 / 60);
    // Counts a frame only if the wave was running both before and after it. The frame in which the
    // wave ends may also finish the level, and that is allowed.
    if (working && spawner.isWorking) {
      if (battle.当前敌人数量 <= 0) ++emptyWhileWorking;
      if (battle.当前关卡ID != 1) finishedWhileWorking = true;
    }
  }
  // Proves that the situation really came up; without an empty field during the wave, the next
  // check would pass without testing anything.
  EXPECT_GT(emptyWhileWorking, 0);
  EXPECT_FALSE(finishedWhileWorking);
  EXPECT_EQ(battle.当前关卡ID, 2);
  EXPECT_GT(battle.当前剩余时间, 100);  // the normal level's +20 s
}

}  // namespace
}  // namespace game
