/*
 * Covers EnemyManager: the health formula, timed monster waves, reuse of pooled monsters and the
 * placing of breakables. Wave tests load level rows, set the current level in the battle data,
 * prepare the pools, start the wave and then step the engine, because placements happen as game
 * time passes. Placed monsters appear in the battle data's list and counter, which the tests read
 * back. Delays are random within limits, so the timing checks use ranges and the waiting times are
 * chosen from the worst case.
 */
#include "game/core/enemy_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/core/level_fixture.h"

namespace game {
namespace {

using testing::LevelRow;
using testing::LoadLevels;
using testing::TestMonster;

constexpr double kFrame = 1.0 / 60.0;

TEST(EnemyManagerHealthTest, HealthByLevelAndRate) {
  struct Case {
    int level;
    float rate;
    int hp;
  };
  // The product is cut to a whole number, not rounded. At level 10 a rate of 1.0 gives 165, so 0.8
  // gives 132, 1.5 gives 247 from 247.5 and 0.25 gives 41 from 41.25.
  const Case cases[] = {
      {1, 0.8f, 37},
      {5, 0.8f, 53},
      {10, 0.8f, 132},
      {20, 0.8f, 488},
      {10, 1.5f, 247},
      {10, 1.0f, 165},
      {10, 0.25f, 41},
      // Far past any reachable level the health saturates instead of wrapping.
      {2000000000, 0.8f, 2147483647},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(EnemyManager::MaxHpAt(c.level, c.rate), c.hp) << "level " << c.level;
  }
}

class EnemyManagerTest : public testing::LevelScene {};

TEST_F(EnemyManagerTest, AWavePlacesItsListInOrderAtItsPace) {
  LoadLevels({{1, "0,1,2,3,4"}});
  battle.当前关卡ID = 1;
  spawner.InitEnemyPool();
  spawner.StartCreatEnemyCoroutine(1);
  EXPECT_TRUE(spawner.isWorking);
  EXPECT_EQ(spawner.刷怪次数, 1);

  std::vector<double> placedAt;
  double now = 0;
  // Ten seconds are ample: the last of five monsters is due by 1.85 + 4 * 1.0 = 5.85 seconds, plus
  // a few frames.
  while (now < 10) {
    engine.Frame(kFrame);
    now += kFrame;
    const size_t placed = battle.场上怪物列表.size();
    if (placed > placedAt.size()) {
      ASSERT_EQ(placed, placedAt.size() + 1) << "two monsters in one frame";
      placedAt.push_back(now);
      // The wave stops working in the frame of its last placement, not later.
      EXPECT_EQ(spawner.isWorking, placed < 5) << "after monster " << placed;
    }
  }
  ASSERT_EQ(placedAt.size(), 5u);
  // The small tolerance covers rounding from adding up frame times. The upper limits allow a whole
  // frame, since a placement is only noticed once the frame it falls in has run.
  EXPECT_GE(placedAt[0], 1.35 - 1e-9);
  EXPECT_LE(placedAt[0], 1.85 + kFrame);
  for (size_t i = 1; i < placedAt.size(); ++i) {
    const double gap = placedAt[i] - placedAt[i - 1];
    // Both ends of the gap are seen at frame ends, so the measured gap can differ from the real
    // delay by up to a frame in either direction.
    EXPECT_GE(gap, 0.5 - kFrame) << "between " << i - 1 << " and " << i;
    EXPECT_LE(gap, 1.0 + kFrame) << "between " << i - 1 << " and " << i;
  }
  EXPECT_EQ(battle.当前敌人数量, 5);
  const std::vector<TestMonster*> monsters = Monsters();
  for (size_t i = 0; i < monsters.size(); ++i) {
    TestMonster& monster = *monsters[i];
    // The level's list is 0 to 4 in order, so the type must equal the index.
    EXPECT_EQ(monster.type, static_cast<int>(i));
    ASSERT_TRUE(monster.size == 3 || monster.size == 4) << monster.size;
    const EnemyManager::SizeInfo info = EnemyManager::SizeOf(monster.size);
    // 37 is the health at level 1 with rate 0.8. The factor of the size is applied to that whole
    // number, so a size 4 monster with factor 3 gets 111.
    EXPECT_EQ(monster.hpMax, static_cast<int>(info.hpRate * 37.0f));
    EXPECT_FLOAT_EQ(monster.transform().position().y, info.height);
    EXPECT_FLOAT_EQ(monster.transform().position().z, 32.0f);
    EXPECT_LE(std::abs(monster.transform().position().x), 6.0f);
    EXPECT_FLOAT_EQ(monster.transform().localScale().x, info.scale);
    EXPECT_EQ(monster.transform().parent(), &enemyParent);
    EXPECT_EQ(monster.inits, 1);
  }
}

TEST_F(EnemyManagerTest, EveryMonsterOfABossLevelIsSizeFive) {
  // Forty monsters make a stray size 3 or 4 very likely to show up if a boss level drew sizes as
  // an ordinary level does.
  std::string forty = "7";
  for (int i = 1; i < 40; ++i) forty += ",7";
  LoadLevels({{1, forty, true}});
  battle.当前关卡ID = 1;
  spawner.InitEnemyPool();
  spawner.StartCreatEnemyCoroutine(1);
  // The slowest wave takes 1.85 + 39 * 1.0 = 40.85 seconds plus less than a second of frame
  // rounding, so 45 is enough.
  engine.Advance(45);

  ASSERT_FALSE(spawner.isWorking);
  const std::vector<TestMonster*> monsters = Monsters();
  ASSERT_EQ(monsters.size(), 40u);
  for (TestMonster* monster : monsters) {
    EXPECT_EQ(monster->size, 5);
    EXPECT_EQ(monster->hpMax, 37);
    EXPECT_FLOAT_EQ(monster->transform().position().y, 1.2f);
    EXPECT_FLOAT_EQ(monster->transform().localScale().x, 1.0f);
  }
}

TEST_F(EnemyManagerTest, AFailedRunsWavePlacesOnUntilTheNextRunBegins) {
  // At the fastest pace the first wave places 8 of its 10 monsters in the 5 seconds before the
  // restart. It therefore still has some left that could leak into the new run.
  LoadLevels({{1, "0,0,0,0,0,0,0,0,0,0"}, {2, "5"}});
  battle.当前关卡ID = 1;
  spawner.InitEnemyPool();
  spawner.StartCreatEnemyCoroutine(1);
  engine.Advance(2.5);
  battle.isGameOver = true;  // the monsters flee, but the wave goes on
  const size_t beforeFailure = battle.场上怪物列表.size();
  engine.Advance(2.5);
  const size_t atRestart = battle.场上怪物列表.size();
  EXPECT_GT(atRestart, beforeFailure);

  battle.isGameOver = false;
  spawner.InitEnemyPool();
  battle.当前关卡ID = 2;
  spawner.StartCreatEnemyCoroutine(2);
  // Shorter than the 1.35 seconds before a wave's first monster, so anything that appeared in this
  // time would come from the old wave.
  engine.Advance(1.3);
  // Nothing of the old wave comes in, and its end does not end the new one.
  EXPECT_EQ(battle.场上怪物列表.size(), atRestart);
  EXPECT_TRUE(spawner.isWorking);
  // Brings the new wave to 2.3 seconds, past its latest first placement at 1.85. Its single
  // monster must be in and the wave finished.
  engine.Advance(1.0);
  ASSERT_EQ(battle.场上怪物列表.size(), atRestart + 1);
  EXPECT_EQ(Monsters().back()->type, 5);
  EXPECT_FALSE(spawner.isWorking);
  // Long enough for the rest of the old wave to have arrived if it were still running.
  engine.Advance(10);
  EXPECT_EQ(battle.场上怪物列表.size(), atRestart + 1);
}

TEST_F(EnemyManagerTest, APooledMonsterIsSetUpAfreshAndPooledOnce) {
  battle.当前关卡ID = 1;
  spawner.InitEnemyPool();
  engine::GameObject* first = spawner.CreatEnemy(2, 4, {1, 9, 20});
  ASSERT_NE(first, nullptr);
  auto* monster = first->GetComponent<TestMonster>();
  EXPECT_EQ(monster->hpMax, 111);
  EXPECT_FLOAT_EQ(first->transform().localScale().x, 1.5f);
  // Its previous life leaves marks that the next placement must overwrite.
  monster->type = 9;
  monster->size = 1;
  monster->hpMax = 1;
  first->transform().SetLocalScale(glm::vec3(7.0f));
  first->transform().SetParent(nullptr);
  spawner.ReturnToPool(*first, 2);
  // The second return must do nothing. With two entries for one object, the pool would later hand
  // the same monster out twice.
  spawner.ReturnToPool(*first, 2);
  EXPECT_FALSE(first->activeSelf());
  EXPECT_EQ(spawner.enemyPool[2].size(), 1u);

  battle.当前关卡ID = 10;
  // The same object comes back with every mark overwritten. Health follows the new level 10 and
  // size 3, giving 132, and the height comes from the size, so the 0 passed as y becomes 1.2.
  engine::GameObject* second = spawner.CreatEnemy(2, 3, {-4, 0, 32});
  EXPECT_EQ(second, first);
  EXPECT_TRUE(second->activeSelf());
  EXPECT_TRUE(spawner.enemyPool[2].empty());
  EXPECT_EQ(monster->type, 2);
  EXPECT_EQ(monster->size, 3);
  EXPECT_EQ(monster->hpMax, 132);
  EXPECT_EQ(monster->inits, 2);
  EXPECT_EQ(second->transform().parent(), &enemyParent);
  EXPECT_FLOAT_EQ(second->transform().localScale().x, 1.0f);
  EXPECT_EQ(second->transform().position(), glm::vec3(-4, 1.2f, 32));
}

TEST_F(EnemyManagerTest, APooledMonsterThatWasDestroyedIsPassedOver) {
  battle.当前关卡ID = 1;
  spawner.InitEnemyPool();
  engine::GameObject* gone = spawner.CreatEnemy(0, 3, {});
  spawner.ReturnToPool(*gone, 0);
  world.Destroy(*gone);
  // Runs a frame so that the destruction takes effect while the pool still holds its entry for the
  // monster.
  engine.Frame(kFrame);

  engine::GameObject* fresh = spawner.CreatEnemy(0, 3, {});
  ASSERT_NE(fresh, nullptr);
  EXPECT_TRUE(fresh->activeInHierarchy());
  // The dead entry must be removed while searching, not left behind to be met again.
  EXPECT_TRUE(spawner.enemyPool[0].empty());
}

TEST_F(EnemyManagerTest, PoolsSurviveANewRun) {
  spawner.InitEnemyPool();
  engine::GameObject* monster = spawner.CreatEnemy(5, 3, {});
  spawner.ReturnToPool(*monster, 5);
  // Set by hand to stand for a wave cut short. Preparing the pools clears this flag but keeps the
  // monster already waiting in pool 5.
  spawner.isWorking = true;
  spawner.InitEnemyPool();
  EXPECT_FALSE(spawner.isWorking);
  EXPECT_EQ(spawner.enemyPool.size(), 20u);
  EXPECT_EQ(spawner.enemyPool[5].size(), 1u);
}

TEST_F(EnemyManagerTest, BreakablesLieOnTheFloorWithTheirHealth) {
  battle.当前关卡ID = 10;
  // The y of 5 is replaced by 0, so a breakable lies on the floor wherever it is asked for. The
  // second argument is the health rate: 165 * 1.5 is cut to 247 at level 10.
  engine::GameObject* jar = spawner.CreatSurpise(0, 1.5f, {2, 5, 30});
  engine::GameObject* bomb = spawner.CreatSurpise(1, 1.0f, {-2, 5, 30});
  ASSERT_NE(jar, nullptr);
  ASSERT_NE(bomb, nullptr);
  EXPECT_EQ(jar->GetComponent<Surprise>()->hp, 247);
  EXPECT_EQ(bomb->GetComponent<Surprise>()->hp, 165);
  EXPECT_EQ(bomb->GetComponent<Surprise>()->type, 1);
  EXPECT_EQ(jar->transform().position(), glm::vec3(2, 0, 30));
  EXPECT_EQ(jar->transform().parent(), &enemyParent);
  EXPECT_EQ(battle.当前宝箱数量, 2);
  EXPECT_EQ(battle.场上宝箱列表.size(), 2u);
}

TEST_F(EnemyManagerTest, AKindWithoutTemplateChangesNothing) {
  testing::LogCapture log;
  spawner.InitEnemyPool();
  // Monster types run from 0 to 19, so 20 and -1 lie just outside on either side. A failed call
  // returns null before any counter or list changes, otherwise the battle would count an enemy
  // that does not exist.
  EXPECT_EQ(spawner.CreatEnemy(20, 3, {}), nullptr);
  EXPECT_EQ(spawner.CreatEnemy(-1, 3, {}), nullptr);
  EXPECT_EQ(spawner.CreatSurpise(2, 1.0f, {}), nullptr);
  EXPECT_EQ(battle.当前敌人数量, 0);
  EXPECT_TRUE(battle.场上怪物列表.empty());
  EXPECT_EQ(battle.当前宝箱数量, 0);
  EXPECT_TRUE(log.Contains("type 20"));
}

}  // namespace
}  // namespace game
