/*
 * Checks the boss monster in a full battle scene by handing it dart contacts directly and by
 * moving the engine clock forward. Each contact runs the boss's own hit code, and the tests then
 * read the outcome from three places: the boss, the shared battle data that mirrors its health,
 * and the number of active coins and slices. Bomb throwing depends on time alone, so it is tested
 * by advancing the clock without any hits.
 */
#include "game/field/boss_1.h"

#include <gtest/gtest.h>

#include "game/field/blood_effect_move.h"
#include "game/field/bomb.h"
#include "game/field/surprise.h"
#include "game/ui/game_ui_logic.h"
#include "game/ui/game_ui_view.h"
#include "tests/game/field/enemy_fixture.h"

namespace game {
namespace {

constexpr int kBossKind = 11;

class BossTest : public testing::MonsterScene {
 protected:
  Boss_1& SpawnBoss(glm::vec3 position = {0.0f, 1.2f, 5.0f}) {
    Enemy& boss = Spawn(kBossKind, 5, position);
    auto* typed = dynamic_cast<Boss_1*>(&boss);
    EXPECT_NE(typed, nullptr);
    return *typed;
  }
  bool HudBarShown() const {
    return GameUILogic::Instance().view->bossHpParent->gameObject().activeSelf();
  }
  // A boss with round health, as if it had appeared with it.
  Boss_1& BossWithHealth(int health) {
    // Spawning fills in a computed health, so the round value must be written afterwards, and to
    // the battle data as well, or the two would disagree. With 1000, a tenth is exactly 100.
    Boss_1& boss = SpawnBoss();
    boss.hpMax = boss.hp = health;
    battle->当前BOSS最大血量 = health;
    return boss;
  }
};

TEST_F(BossTest, AppearsWithThirteenfoldHealthOnTheHud) {
  const int base = EnemyManager::Instance().CalculateMonsterMaxHp(0.8f);
  Boss_1& boss = SpawnBoss();
  EXPECT_EQ(boss.hpMax, base * 13);
  EXPECT_EQ(boss.hp, boss.hpMax);
  EXPECT_EQ(boss.ix, 9);
  EXPECT_EQ(battle->当前BOSS最大血量, boss.hpMax);
  EXPECT_EQ(battle->当前BOSS血量, boss.hpMax);
  EXPECT_TRUE(HudBarShown());
  engine::Transform* overhead = boss.transform().Find("UICanvas");
  boss.HpSliderTurnOn(true);
  EXPECT_FALSE(overhead->gameObject().activeSelf()) << "the boss never shows the overhead bar";
}

TEST_F(BossTest, PaysOneSlicePerTenthOfHealthLost) {
  Boss_1& boss = BossWithHealth(1000);
  struct Hit {
    int damage;
    int slices;  // in all, after the hit
    int ix;
  };
  // 900 is not below 900; 899 is. A hit across several tenths pays one, the next the rest.
  const Hit hits[] = {{100, 0, 9}, {1, 1, 8}, {500, 2, 7}, {1, 3, 6},
                      {1, 4, 5},   {1, 5, 4}, {1, 6, 3},   {1, 6, 3}};
  // The last two hits show the limit again: 395 is below 400 and pays the sixth slice, while 394
  // is not below 300 and pays nothing.
  for (const Hit& hit : hits) {
    boss.OnTriggerEnter(Dart(hit.damage));
    EXPECT_EQ(Slices(), hit.slices) << "after " << hit.damage;
    EXPECT_EQ(boss.ix, hit.ix);
    EXPECT_EQ(battle->当前BOSS血量, boss.hp);
  }
}

TEST_F(BossTest, TheKillingHitDropsEverythingAndClosesTheHudBar) {
  Boss_1& boss = BossWithHealth(1000);
  boss.ix = 0;
  boss.hp = 10;
  const int coins = Coins();
  boss.OnTriggerEnter(Dart(50));
  EXPECT_FALSE(boss.gameObject().activeSelf());
  EXPECT_FALSE(HudBarShown());
  // The mirrored health is not clamped at zero: 10 - 50 gives -40.
  EXPECT_EQ(battle->当前BOSS血量, -40);
  // Ten for the boss, 60 % for size 5, 5 % and 20 % for the hit itself.
  EXPECT_GE(Coins() - coins, 10);
  EXPECT_LE(Coins() - coins, 13);
  EXPECT_EQ(Slices(), 1) << "the death's slice; nine tenths were already paid";
  EXPECT_EQ(boss.ix, 0);
  engine.Advance(0.6);
  EXPECT_EQ(PooledMonsters(kBossKind), 1);
}

TEST_F(BossTest, ThrowsBombsEveryFewSecondsWhileTheRunIsOn) {
  // Marching in, it stays beyond z = -1 for the first bomb.
  Boss_1& boss = SpawnBoss({0.0f, 1.2f, 32.0f});
  // 2.9 and then 3.1 seconds bracket the first throw.
  engine.Advance(2.9);
  EXPECT_TRUE(battle->场上宝箱列表.empty());
  engine.Advance(0.2);
  ASSERT_EQ(battle->场上宝箱列表.size(), 1u);
  Surprise& bomb = *battle->场上宝箱列表[0];
  EXPECT_NE(dynamic_cast<Bomb*>(&bomb), nullptr);
  EXPECT_EQ(bomb.hp, spawner->CalculateSurpiseMaxHp(0.25f));
  const glm::vec3 at = bomb.transform().position();
  // Casting to int and back changes any fractional value, so equality means x is a whole number.
  EXPECT_EQ(at.x, static_cast<float>(static_cast<int>(at.x)));
  EXPECT_GE(at.x, -7.0f);
  EXPECT_LE(at.x, 6.0f);
  EXPECT_NEAR(at.z, boss.transform().position().z, 0.5f);
  EXPECT_EQ(battle->当前宝箱数量, 1);

  engine.Advance(4.5);
  EXPECT_EQ(battle->场上宝箱列表.size(), 2u);
  battle->isGameOver = true;
  // 4.5 seconds were enough for another bomb before, so 5 without one show that the end of the run
  // stops the throwing.
  engine.Advance(5.0);
  EXPECT_EQ(battle->场上宝箱列表.size(), 2u);
}

TEST_F(BossTest, OnlyDartsReachTheBoss) {
  Boss_1& boss = SpawnBoss();
  const int coins = Coins();
  // Coins on a hit are a matter of chance, so one contact could pay nothing by luck; fifty make a
  // wrongly accepted stone show up.
  for (int i = 0; i < 50; ++i) boss.OnTriggerEnter(Stone());
  EXPECT_EQ(Coins(), coins);
  EXPECT_TRUE(world.FindObjectsOfType<BloodEffectMove>(true).empty());
  EXPECT_EQ(boss.hp, boss.hpMax);
}

}  // namespace
}  // namespace game
