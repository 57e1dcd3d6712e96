/*
 * Checks the calculations in GameData. Dart damage and quality rank are static functions of a
 * level and need no scene. The power cap and the due boss reward depend on saved progress and
 * config tables, so their fixture places GameData beside a DataCache on one object and fills the
 * prefs and tables before asking.
 */
#include "game/core/game_data.h"

#include <gtest/gtest.h>

#include <limits>

#include "engine/core/engine.h"
#include "engine/scene/world.h"
#include "game/core/data_cache.h"
#include "tests/game/core/game_fixture.h"

namespace game {
namespace {

TEST(GameDataFormulaTest, DartDamageByLevel) {
  struct Case {
    int level;
    int damage;
  };
  // Doubling the level from 5 to 10 multiplies the damage by more than 4. At that pace level
  // 100000 lies far beyond the int range, so the result must stop at the maximum.
  const Case cases[] = {
      {1, 5},
      {2, 47},
      {3, 129},
      {5, 413},
      {10, 1823},
      // Far beyond any level the game reaches, the damage saturates instead of wrapping.
      {100000, std::numeric_limits<int>::max()},
      {std::numeric_limits<int>::max(), std::numeric_limits<int>::max()},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(GameData::CalculateDartDamage(c.level), c.damage) << "level " << c.level;
  }
}

TEST(GameDataFormulaTest, QualityRankByLevel) {
  struct Case {
    int level;
    int rank;
  };
  // The ranks fit level / 10 with C++ division, which cuts toward zero: -9 gives 0 and so rank 0,
  // while -10 gives -1 and falls into rank 3 with everything from 30 up.
  const Case cases[] = {{-10, 3}, {-9, 0}, {0, 0},  {1, 0},  {9, 0},  {10, 1},
                        {19, 1},  {20, 2}, {29, 2}, {30, 3}, {500, 3}};
  for (const Case& c : cases) {
    EXPECT_EQ(GameData::返回忍者品质(c.level), c.rank) << "level " << c.level;
  }
}

class GameDataTest : public ::testing::Test {
 protected:
  engine::Engine engine;
  engine::PlayerPrefs& prefs = engine.prefs();
  engine::GameObject& managers = engine.world().CreateObject("managers");
  GameData& battle = managers.AddComponent<GameData>();
  DataCache& store = managers.AddComponent<DataCache>();
  testing::ConfigTables tables;
};

TEST_F(GameDataTest, MaxPowerFollowsTheHighestUnlockedUltimate) {
  tables.Ultimates(3);
  // Only ultimate 1 is unlocked by default; the search stores each default on its way down.
  EXPECT_EQ(battle.GetMaxPowerNum(), 100);
  EXPECT_EQ(prefs.GetInt("bigSkillLevel_3"), 0);
  EXPECT_EQ(prefs.GetInt("bigSkillLevel_2"), 0);
  EXPECT_EQ(prefs.GetInt("bigSkillLevel_1"), 1);

  // The cap is 100 times the id of the highest unlocked ultimate. Its level plays no part:
  // ultimate 2 at level 4 gives 200, not 400.
  prefs.SetInt("bigSkillLevel_2", 4);
  EXPECT_EQ(battle.GetMaxPowerNum(), 200);
  prefs.SetInt("bigSkillLevel_1", 0);
  prefs.SetInt("bigSkillLevel_2", 0);
  // Ultimate 3 counts although 1 and 2 are locked, so the search must not assume that unlocks come
  // in order.
  prefs.SetInt("bigSkillLevel_3", 1);
  EXPECT_EQ(battle.GetMaxPowerNum(), 300);

  // Nothing unlocked, or no ultimate table at all: the cap of the first one.
  prefs.SetInt("bigSkillLevel_3", 0);
  EXPECT_EQ(battle.GetMaxPowerNum(), 100);
  tables.Ultimates(0);
  EXPECT_EQ(battle.GetMaxPowerNum(), 100);
}

TEST_F(GameDataTest, TheDueBossRewardIsTheFirstUnclaimedBossLevelUpToTheCheckpoint) {
  tables.Levels({{.id = 1},
                 {.id = 2},
                 {.id = 3},
                 {.id = 4, .boss = true},
                 {.id = 5},
                 {.id = 6, .boss = true},
                 {.id = 7}});
  prefs.SetInt("level", 3);
  // The first boss is at level 4, beyond checkpoint 3, and 0 means that no reward is due.
  EXPECT_EQ(battle.判断当前该领取哪个BOSS的奖励(), 0);

  // The checkpoint itself is included, so both bosses, 4 and 6, are due. They come up lowest
  // first, and claiming one makes the next call return the other.
  prefs.SetInt("level", 6);
  EXPECT_EQ(battle.判断当前该领取哪个BOSS的奖励(), 4);
  store.SetBossRewardHasGet(4);
  EXPECT_EQ(battle.判断当前该领取哪个BOSS的奖励(), 6);
  store.SetBossRewardHasGet(6);
  EXPECT_EQ(battle.判断当前该领取哪个BOSS的奖励(), 0);
}

}  // namespace
}  // namespace game
