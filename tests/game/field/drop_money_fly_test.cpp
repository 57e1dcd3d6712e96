#include "game/field/money_fly.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/scene/game_object.h"
#include "game/core/ui_util.h"
#include "tests/game/field/land_fixture.h"

namespace game {
namespace {

class CoinTest : public testing::FieldTest {
 protected:
  CoinTest() { land.floorMoveSpeed = 2.0F; }

  MoneyFly& NewCoin() {
    engine::GameObject& coin = world.Instantiate(prefab.money, land.moneyParent.Get());
    return *coin.GetComponent<MoneyFly>();
  }

  bool Pooled(const MoneyFly& coin) const {
    return std::find(land.moneyPool.begin(), land.moneyPool.end(),
                     engine::Ref<engine::GameObject>(coin.gameObject())) != land.moneyPool.end();
  }

  // Steps until the coin has gone back to its pool; the positions after each step.
  std::vector<glm::vec3> FlyOut(MoneyFly& coin, int limit = 1000) {
    std::vector<glm::vec3> path;
    while (coin.gameObject().activeSelf() && static_cast<int>(path.size()) < limit) {
      engine.RunFixedSteps(1);
      path.push_back(coin.transform().position());
    }
    return path;
  }
};

TEST_F(CoinTest, PayOutGrowsByTenEveryTwentyLevels) {
  MoneyFly& coin = NewCoin();
  const std::pair<int, int> cases[] = {{0, 10},  {1, 10},  {19, 10}, {20, 20}, {39, 20},
                                       {40, 30}, {59, 30}, {60, 40}, {100, 60}};
  for (auto [level, pay] : cases) {
    battle.当前关卡ID = level;
    EXPECT_EQ(coin.CalculataMoney(), pay) << "level " << level;
  }
}

TEST_F(CoinTest, ACoinArcsRidesTheFloorHomesInAndPays) {
  MoneyFly& coin = NewCoin();
  const glm::vec3 p0{0, 1, 10}, p1{0, 6, 8}, p2{0, 0, 6};
  coin.StartFly(p0, p1, p2);
  EXPECT_TRUE(coin.isWorking);
  EXPECT_EQ(coin.transform().position(), p0);

  // The arc: one Bezier position per step, t accumulating 0.022 in single precision.
  float t = 0;
  int arcSteps = 0;
  while (coin.isWorking) {
    t += 0.022F;
    engine.RunFixedSteps(1);
    ++arcSteps;
    if (coin.isWorking) {
      EXPECT_LT(glm::distance(coin.transform().position(), UIUtil::BezierCurve(t, p0, p1, p2)),
                1e-5F);
    }
  }
  EXPECT_EQ(arcSteps, 46);  // 46 arc positions, the last near t = 0.99, not at the end point
  EXPECT_NEAR(glm::dot(coin.transform().rotation(), glm::quat(1, 0, 0, 0)), 1.0F, 1e-6F);
  EXPECT_FALSE(coin.trail->gameObject().activeSelf());

  // The floor ride: 0.1 along -z per step at speed 2, for at most 81 steps.
  glm::vec3 last = coin.transform().position();
  int rideSteps = 1;  // the step that ended the arc already rode once
  while (true) {
    engine.RunFixedSteps(1);
    const glm::vec3 now = coin.transform().position();
    const glm::vec3 moved = now - last;
    last = now;
    if (std::abs(moved.x) > 1e-6F || coin.trail->gameObject().activeSelf()) break;
    EXPECT_NEAR(moved.z, -0.1F, 1e-5F);
    ++rideSteps;
  }
  EXPECT_EQ(rideSteps, 81);
  EXPECT_EQ(store.GetCurrentMoneyNum(), 0);

  // Homing, speeding up by 0.01 each step, with the trail on.
  EXPECT_TRUE(coin.trail->gameObject().activeSelf());
  const glm::vec3 anchor = land.moneyParent->position();
  // The step that ended the ride took the first one, of 0.08.
  float expectedStep = 0.09F;
  while (coin.gameObject().activeSelf()) {
    const glm::vec3 before = coin.transform().position();
    engine.RunFixedSteps(1);
    if (!coin.gameObject().activeSelf()) break;
    EXPECT_NEAR(glm::distance(coin.transform().position(), before), expectedStep, 1e-4F);
    expectedStep += 0.01F;
  }
  EXPECT_LE(glm::distance(coin.transform().position(), anchor), 10.0F);
  EXPECT_EQ(store.GetCurrentMoneyNum(), 10);
  EXPECT_EQ(battle.当前总金钱数目, 10);
  EXPECT_TRUE(Pooled(coin));
  EXPECT_FALSE(coin.trail->gameObject().activeSelf());
  EXPECT_EQ(coin.RunningRoutineCount(), 0U);
}

TEST_F(CoinTest, ACoinLandingNearTheNinjasHomesInAtOnce) {
  MoneyFly& coin = NewCoin();
  coin.StartFly({0, 1, -4}, {0, 5, -6}, {0, 0, -8});
  while (coin.isWorking) engine.RunFixedSteps(1);
  // The step that ended the arc took the first homing step, 0.08 toward the anchor.
  const glm::vec3 anchor = land.moneyParent->position();
  const glm::vec3 before = coin.transform().position();
  engine.RunFixedSteps(1);
  const glm::vec3 moved = coin.transform().position() - before;
  EXPECT_NEAR(glm::length(moved), 0.09F, 1e-4F);
  EXPECT_GT(glm::dot(glm::normalize(moved), glm::normalize(anchor - before)), 0.9999F);
  EXPECT_TRUE(coin.trail->gameObject().activeSelf());
}

TEST_F(CoinTest, ARideEndingCloseToTheAnchorPaysWithoutHoming) {
  land.moneyParent->SetPosition({0, 3, -6});
  MoneyFly& coin = NewCoin();
  coin.StartFly({0, 1, 3}, {0, 4, 2}, {0, 0, 1});
  const std::vector<glm::vec3> path = FlyOut(coin);
  ASSERT_GE(path.size(), 2U);
  EXPECT_FALSE(coin.gameObject().activeSelf());
  // The last ride position is where it pays: no step toward the anchor.
  EXPECT_EQ(path[path.size() - 1], path[path.size() - 2]);
  EXPECT_LE(path.back().z, -5.0F);
  EXPECT_EQ(store.GetCurrentMoneyNum(), 10);
  EXPECT_FALSE(coin.trail->gameObject().activeSelf());
}

TEST_F(CoinTest, TheLevelAtPayOutSetsTheAmount) {
  battle.当前关卡ID = 19;
  MoneyFly& coin = NewCoin();
  coin.StartFly({0, 1, 10}, {0, 6, 8}, {0, 0, 6});
  engine.RunFixedSteps(20);
  battle.当前关卡ID = 20;
  FlyOut(coin);
  EXPECT_EQ(store.GetCurrentMoneyNum(), 20);
}

TEST_F(CoinTest, PoolingDuringTheArcIsRefusedAndARestartReplacesTheFlight) {
  MoneyFly& coin = NewCoin();
  coin.StartFly({0, 1, 10}, {0, 6, 8}, {0, 0, 6});
  engine.RunFixedSteps(5);
  coin.AddIntoPool();
  EXPECT_TRUE(coin.gameObject().activeSelf());
  EXPECT_FALSE(Pooled(coin));

  // A second start replaces the first flight: one routine, one pay-out.
  coin.StartFly({2, 1, 12}, {2, 6, 9}, {2, 0, 7});
  EXPECT_EQ(coin.transform().position(), glm::vec3(2, 1, 12));
  EXPECT_EQ(coin.RunningRoutineCount(), 1U);
  FlyOut(coin);
  EXPECT_EQ(store.GetCurrentMoneyNum(), 10);
  ASSERT_TRUE(Pooled(coin));

  // Taken again from the pool, it flies and pays once more.
  engine::GameObject* reused = LandManager::TakeFromPool(land.moneyPool);
  ASSERT_EQ(reused, &coin.gameObject());
  reused->SetActive(true);
  coin.StartFly({0, 1, 10}, {0, 6, 8}, {0, 0, 6});
  FlyOut(coin);
  EXPECT_EQ(store.GetCurrentMoneyNum(), 20);
  EXPECT_EQ(land.moneyPool.size(), 1U);
}

}  // namespace
}  // namespace game
