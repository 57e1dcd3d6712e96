/*
 * Checks how a monster marches, takes hits, dies, drops things and is recycled, with the engine
 * stepping a spawned scene. The tests strike by calling OnTriggerEnter or HpReduce directly and
 * then advance the clock, because a killed monster is hidden at once but leaves the battle count
 * and reaches its pool about half a second later. The battle list, its count and the spawner's
 * isWorking flag are shared state: the death that empties the field ends the level when isWorking
 * is false, so tests that kill in the middle of a wave set it to true. Random drops are checked
 * against wide bands instead of exact counts.
 */
#include "game/field/enemy.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/render/animator.h"
#include "game/field/blood_effect_move.h"
#include "game/field/dead_effect.h"
#include "tests/game/field/enemy_fixture.h"

namespace game {
namespace {

using EnemyTest = testing::MonsterScene;

float Z(const Enemy& monster) {
  return monster.transform().position().z;
}

TEST_F(EnemyTest, MarchesInAtAFixedPaceThenWandersInsideTheBand) {
  Enemy& monster = Spawn(0, 3, {0.0f, 1.2f, 32.0f});
  // The march covers 0.12 a step: after 166 steps the monster is at 32 - 19.92 = 12.08, still
  // outside the band, and the 167th step brings it to 11.96.
  engine.RunFixedSteps(166);
  EXPECT_GT(Z(monster), 12.0f);
  engine.RunFixedSteps(1);
  EXPECT_NEAR(Z(monster), 11.96f, 1e-3f);

  float lowest = Z(monster);
  float highest = Z(monster);
  // At 0.02 s a step, 6000 steps are two minutes. Both extremes start from the entry position, so
  // the upper check also shows that the monster does not wander back out past 12.
  for (int step = 0; step < 6000; ++step) {
    engine.RunFixedSteps(1);
    lowest = std::min(lowest, Z(monster));
    highest = std::max(highest, Z(monster));
  }
  // One step moves at most 0.1, so the edges are overshot by less than that.
  EXPECT_GE(lowest, -2.6f);
  EXPECT_LT(lowest, 0.0f) << "a wanderer reaches the near edge over 2 minutes";
  EXPECT_LE(highest, 12.0f);
}

TEST_F(EnemyTest, HitFeedbackIsThrottledButEveryDartHurts) {
  struct Case {
    double gap;
    size_t explosions;
  };
  for (const Case c : {Case{0.1, 1}, Case{0.2, 2}}) {
    SCOPED_TRACE(c.gap);
    // The explosion pools are keyed by monster type, so each case uses its own type; otherwise the
    // object left by the first case would blur the count of the second.
    const int type = c.explosions == 1 ? 3 : 4;
    Enemy& monster = Spawn(type, 3);
    // Plenty of health for two darts of 100. Ending at 9800 shows that the second one hurt even
    // when it came too soon to show new feedback.
    monster.hpMax = monster.hp = 10000;
    monster.OnTriggerEnter(Dart(100));
    EXPECT_TRUE(monster.isPlayingEffect);
    EXPECT_EQ(monster.ani->currentStateName(0), "Hit");
    engine.Advance(c.gap);
    monster.OnTriggerEnter(Dart(100));
    EXPECT_EQ(monster.hp, 9800);
    // After a quiet second the explosions are back in their pool, so its size tells how many
    // objects were made: one if the second dart came after 0.1 s, two if after 0.2 s.
    engine.Advance(1.0);
    EXPECT_FALSE(monster.isPlayingEffect);
    // Each explosion shown while the previous still showed needed an object of its own.
    EXPECT_EQ(BoomEffectManager::Instance().boomEffectPoolDic.at(type).size(), c.explosions);
  }
}

TEST_F(EnemyTest, DeathDropsBySizeAndSplitsTheBigOnes) {
  struct Case {
    int size;
    int slicesAndStains;
    int monstersAfter;
  };
  for (const Case c : {Case{1, 0, 0}, Case{4, 1, 2}}) {
    SCOPED_TRACE(c.size);
    // Each case starts from an empty field so that the counts below are exact. isWorking is true
    // because emptying the field with the spawner done would end the level.
    battle->场上怪物列表.clear();
    battle->当前敌人数量 = 0;
    spawner->isWorking = true;
    Enemy& monster = Spawn(2, c.size, {3.0f, 1.2f, 6.0f});
    const int slices = Slices();
    const int stains = ActiveCount<DeadEffect>();
    monster.OnTriggerEnter(Dart(monster.hp));
    EXPECT_FALSE(monster.gameObject().activeSelf());
    EXPECT_EQ(Slices() - slices, c.slicesAndStains);
    EXPECT_EQ(ActiveCount<DeadEffect>() - stains, c.slicesAndStains);
    EXPECT_EQ(battle->当前敌人数量, 1) << "counted out only when it goes back to the pool";

    // By now the dead monster has been counted out and any halves counted in. For size 4 that is 1
    // - 1 + 2 = 2, for size 1 it is 1 - 1 = 0.
    engine.Advance(0.55);
    EXPECT_EQ(battle->当前敌人数量, c.monstersAfter);
    ASSERT_EQ(static_cast<int>(battle->场上怪物列表.size()), c.monstersAfter);
    for (const auto& child : battle->场上怪物列表) {
      EXPECT_EQ(child->size, c.size - 1);
      // The halves must be other objects, since the parent goes into the pool; reusing it here
      // would make one object both live and pooled.
      EXPECT_NE(child.Get(), &monster);
      EXPECT_FLOAT_EQ(child->transform().position().x, 3.0f);
    }
    const auto& pool = spawner->enemyPool.at(2);
    EXPECT_TRUE(std::any_of(pool.begin(), pool.end(), [&](const auto& pooled) {
      return pooled.Get() == &monster.gameObject();
    }));
  }
}

TEST_F(EnemyTest, AMonsterDiesOnceEvenWhenStruckAgain) {
  spawner->isWorking = true;
  Enemy& monster = Spawn(0, 5);
  monster.OnTriggerEnter(Dart(monster.hp));
  // Read after the kill, so that just the coins of later blows would show. A second death would
  // also upset the count of 0 and the single pool entry expected below; a size-5 monster leaves no
  // halves to disturb them.
  const int coins = Coins();
  monster.HpReduce(50);
  monster.OnTriggerEnter(Dart(50));
  EXPECT_EQ(Coins(), coins);
  engine.Advance(0.6);
  EXPECT_EQ(battle->当前敌人数量, 0);
  EXPECT_EQ(PooledMonsters(0), 1);
}

TEST_F(EnemyTest, TheLastDeathFinishesTheLevelOnlyOnceTheSpawnerIsDone) {
  spawner->isWorking = true;
  Enemy& early = Spawn(0, 5);
  early.HpReduce(early.hp);
  engine.Advance(0.6);
  EXPECT_EQ(battle->当前关卡ID, 1) << "the wave is still spawning";

  // From here on, the death that empties the field ends the level. The first monster left no
  // halves, so the list holds exactly the two from the split.
  spawner->isWorking = false;
  Enemy& big = Spawn(0, 4);
  // A size-4 monster always splits: the level waits for both halves.
  big.HpReduce(big.hp);
  engine.Advance(0.6);
  ASSERT_EQ(battle->场上怪物列表.size(), 2u);
  std::vector<Enemy*> halves;
  for (const auto& half : battle->场上怪物列表) halves.push_back(half.Get());
  halves[0]->HpReduce(halves[0]->hp);
  engine.Advance(0.6);
  EXPECT_EQ(battle->当前关卡ID, 1);
  // The other half may itself split (size 3: 75 %); kill whatever is left.
  for (int round = 0; round < 4 && !battle->场上怪物列表.empty(); ++round) {
    // The pointers are copied first because deaths change the battle list. Each split lowers the
    // size by one and size 1 leaves nothing, so sizes 3, 2 and 1 need three rounds at most; the
    // fourth is spare.
    std::vector<Enemy*> left;
    for (const auto& monster : battle->场上怪物列表) left.push_back(monster.Get());
    for (Enemy* monster : left) monster->HpReduce(monster->hp);
    engine.Advance(0.6);
    if (!battle->场上怪物列表.empty()) {
      EXPECT_EQ(battle->当前关卡ID, 1);
    }
  }
  EXPECT_EQ(battle->当前关卡ID, 2);
  EXPECT_TRUE(spawner->isWorking) << "the next level starts at once";
}

TEST_F(EnemyTest, AfterALostRunMonstersRetreatAndLeaveWithoutFinishingTheLevel) {
  Enemy& monster = Spawn(5, 3, {0.0f, 1.2f, 5.0f});
  battle->isGameOver = true;
  monster.OnTriggerEnter(Dart(10000));
  EXPECT_EQ(monster.hp, monster.hpMax) << "darts no longer hurt";
  // Getting from z 5 to z 25 within 170 steps takes about 0.118 a step. The monster leaves by
  // distance and not by death, yet it must still be counted out and pooled.
  engine.RunFixedSteps(170);
  EXPECT_FALSE(monster.gameObject().activeSelf());
  EXPECT_GE(Z(monster), 25.0f);
  EXPECT_EQ(battle->当前敌人数量, 0);
  EXPECT_TRUE(battle->场上怪物列表.empty());
  EXPECT_EQ(PooledMonsters(5), 1);
  EXPECT_EQ(battle->当前关卡ID, 1);

  // A wave goes on spawning after a lost run; its monsters leave at once.
  Enemy& late = Spawn(6, 3, {0.0f, 1.2f, 32.0f});
  // It spawns at z 32, already past the depth of 25 where retreating monsters leave, so it needs
  // no walk.
  engine.RunFixedSteps(2);
  EXPECT_FALSE(late.gameObject().activeSelf());
  EXPECT_EQ(battle->当前敌人数量, 0);
  EXPECT_EQ(PooledMonsters(6), 1);

  // A pooled monster comes back whole.
  battle->isGameOver = false;
  Enemy& again = Spawn(5, 3, {1.0f, 1.2f, 32.0f});
  // The pool of type 5 held just this object, so the spawn hands it out again and must reset the
  // health and state left from its earlier life.
  EXPECT_EQ(&again, &monster);
  EXPECT_EQ(again.hp, again.hpMax);
  EXPECT_TRUE(again.alive());
  EXPECT_FLOAT_EQ(Z(again), 32.0f);
}

TEST_F(EnemyTest, DeathCoinsFollowTheSizeAndEverySliceDrops) {
  struct Case {
    int size;
    int fewestCoins;
    int mostCoins;
    int slices;
  };
  constexpr int kKills = 100;
  // 20 % and 60 % of a hundred kills.
  for (const Case c : {Case{1, 8, 35, 0}, Case{5, 45, 75, kKills}}) {
    SCOPED_TRACE(c.size);
    const int coins = Coins();
    const int slices = Slices();
    spawner->isWorking = true;
    // No time passes in this loop, so none of the dead is back in the pool yet. The expected coins
    // are 20 and 60 with standard deviations of 4 and 4.9, which puts the limits at least three
    // deviations away.
    for (int i = 0; i < kKills; ++i) {
      Enemy& monster = Spawn(6, c.size);
      monster.HpReduce(monster.hp);
    }
    EXPECT_GE(Coins() - coins, c.fewestCoins);
    EXPECT_LE(Coins() - coins, c.mostCoins);
    EXPECT_EQ(Slices() - slices, c.slices);
    engine.Advance(0.6);
  }
}

TEST_F(EnemyTest, DropsReuseIdleCoinsAndLandInsideTheField) {
  engine::GameObject& idle = world.Instantiate(prefab->money, land->moneyParent.Get());
  idle.SetActive(false);
  land->moneyPool.emplace_back(idle);
  // Close to the corner of the field, where an unclamped throw could land beyond x 8 or z 20.
  Enemy& monster = Spawn(0, 3, {7.5f, 1.2f, 19.5f});
  monster.CreatMoney();
  EXPECT_TRUE(land->moneyPool.empty());
  EXPECT_EQ(world.FindObjectsOfType<MoneyFly>(true).size(), 1u) << "the idle coin was reused";
  ASSERT_TRUE(idle.activeSelf());
  EXPECT_EQ(idle.transform().parent(), land->moneyParent.Get());
  // The arc ends inside the clamped landing area (at t just below 1).
  engine.RunFixedSteps(45);
  const glm::vec3 landed = idle.transform().position();
  EXPECT_LE(landed.x, 8.05f);
  EXPECT_LE(landed.z, 20.05f);
  EXPECT_NEAR(landed.y, 1.2f, 0.5f);
}

TEST_F(EnemyTest, OtherCollidersRollBloodAndCoinsOnAMonsterOnly) {
  Enemy& monster = Spawn(8, 3);
  const int coins = Coins();
  constexpr int kContacts = 200;
  // Of 200 contacts about 80 should bleed and 10 should drop a coin; the limits below leave room
  // for chance. Health must stay full, because these colliders are not darts.
  for (int i = 0; i < kContacts; ++i) monster.OnTriggerEnter(Stone());
  EXPECT_EQ(monster.hp, monster.hpMax);
  // All in one frame, so every blood shown needed its own object: about 40 % and 5 %.
  const int blood = static_cast<int>(world.FindObjectsOfType<BloodEffectMove>(true).size());
  EXPECT_GE(blood, 55);
  EXPECT_LE(blood, 105);
  EXPECT_GE(Coins() - coins, 2);
  EXPECT_LE(Coins() - coins, 22);

  // The ultimate's blade rolls as well; other monsters and breakables brushing by do not.
  const int before = static_cast<int>(world.FindObjectsOfType<BloodEffectMove>(true).size());
  // At a 40 % chance, twenty contacts without any blood have odds of 0.6^20, less than 1 in 20000.
  for (int i = 0; i < 20; ++i) monster.OnTriggerEnter(Stone("bigSkill"));
  EXPECT_GT(static_cast<int>(world.FindObjectsOfType<BloodEffectMove>(true).size()), before);
  const int afterBlade = static_cast<int>(world.FindObjectsOfType<BloodEffectMove>(true).size());
  const int coinsAfterBlade = Coins();
  for (const char* tag : {"enemy", "surprise"}) {
    for (int i = 0; i < 50; ++i) monster.OnTriggerEnter(Stone(tag));
  }
  EXPECT_EQ(static_cast<int>(world.FindObjectsOfType<BloodEffectMove>(true).size()), afterBlade);
  EXPECT_EQ(Coins(), coinsAfterBlade);
}

TEST_F(EnemyTest, MonstersCrowdingTogetherShedNothing) {
  // Split halves appear on one spot, and breakables ride through the monsters.
  for (int i = 0; i < 6; ++i) Spawn(9, 3, {0.0f, 1.2f, 5.0f});
  spawner->CreatSurpise(0, 1.0f, {0.0f, 0.0f, 5.5f});
  // Here the physics steps deliver the contacts between overlapping bodies, unlike the direct
  // calls in the test above.
  engine.RunFixedSteps(3);
  EXPECT_EQ(Coins(), 0);
  EXPECT_TRUE(world.FindObjectsOfType<BloodEffectMove>(true).empty());
}

TEST_F(EnemyTest, TheOverheadBarFollowsHealth) {
  Enemy& monster = Spawn(1, 3);
  engine::Transform* bar = monster.transform().Find("UICanvas");
  ASSERT_NE(bar, nullptr);
  EXPECT_FALSE(bar->gameObject().activeSelf());
  monster.HpSliderTurnOn(true);
  EXPECT_TRUE(bar->gameObject().activeSelf());
  // A round maximum gives a fill that float holds exactly: 150 / 200 = 0.75.
  monster.hpMax = monster.hp = 200;
  monster.HpReduce(50);
  EXPECT_FLOAT_EQ(monster.hpSlider->fillAmount(), 0.75f);
  EXPECT_TRUE(monster.audioSource->isPlaying()) << "the hit sounds on its own source";
}

}  // namespace
}  // namespace game
