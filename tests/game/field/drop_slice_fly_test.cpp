/*
 * Follows a slice from launch to pool in fixed steps. Init picks the visible model and starts a
 * Bezier arc, during which isWorking stays true; the floor then carries the slice along -z until
 * it reaches z = -20, where it is switched off and put into the pool for its type. The tests count
 * steps and compare positions, so they depend on the floor speed set in the fixture.
 */
#include "game/field/slice_fly.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/scene/game_object.h"
#include "game/core/ui_util.h"
#include "tests/game/core/game_fixture.h"
#include "tests/game/field/land_fixture.h"

namespace game {
namespace {

class SliceTest : public testing::FieldTest {
 protected:
  // At speed 2 the floor moves a slice 0.1 per fixed step, the distance the ride checks expect.
  SliceTest() { land.floorMoveSpeed = 2.0F; }

  SliceFly& NewSlice(int kind) {
    engine::GameObject& slice =
        world.Instantiate(prefab.enemySlicePrefabList.at(kind), land.sliceParent.Get());
    auto& fly = *slice.GetComponent<SliceFly>();
    // The type selects the pool on return, so it has to match the template used here.
    fly.type = kind;
    return fly;
  }

  bool Pooled(const SliceFly& slice, int kind) {
    const auto& pool = *land.SlicePool(kind);
    return std::find(pool.begin(), pool.end(),
                     engine::Ref<engine::GameObject>(slice.gameObject())) != pool.end();
  }
};

TEST_F(SliceTest, ASliceShowsOneVariantArcsAndRidesPastTheNinjasIntoItsPool) {
  SliceFly& slice = NewSlice(4);
  const glm::vec3 p0{1, 1, 8}, p1{1, 5, 4}, p2{1, 0, -15};
  slice.Init(1, p0, p1, p2);
  ASSERT_EQ(slice.transform().childCount(), 3U);
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(slice.transform().GetChild(i).gameObject().activeSelf(), i == 1) << i;
  }

  float t = 0;
  int arcSteps = 0;
  while (slice.isWorking) {
    t += 0.025F;
    engine.RunFixedSteps(1);
    ++arcSteps;
    if (slice.isWorking) {
      EXPECT_LT(glm::distance(slice.transform().position(), UIUtil::BezierCurve(t, p0, p1, p2)),
                1e-5F);
    }
  }
  // Forty additions of 0.025 bring t to about 1, so the last arc position is practically p2; the
  // 41st step ends the arc.
  EXPECT_EQ(arcSteps, 41);
  const float landedZ = slice.transform().position().z + 0.1F;  // it rode once already
  EXPECT_NEAR(landedZ, -15.0F, 0.01F);

  int rideSteps = 1;
  // From -15 to -20 takes about 50 steps; the limit of 200 keeps a slice that is never pooled from
  // hanging the test.
  while (slice.gameObject().activeSelf() && rideSteps < 200) {
    const float before = slice.transform().position().z;
    engine.RunFixedSteps(1);
    if (!slice.gameObject().activeSelf()) break;
    EXPECT_NEAR(slice.transform().position().z - before, -0.1F, 1e-5F);
    ++rideSteps;
  }
  EXPECT_FALSE(slice.gameObject().activeSelf());
  EXPECT_LE(slice.transform().position().z, -20.0F);
  // Pooling happens on the first step at or past -20, so the overshoot stays below one step of
  // 0.1.
  EXPECT_GT(slice.transform().position().z, -20.1F);
  EXPECT_TRUE(Pooled(slice, 4));
  EXPECT_FALSE(Pooled(slice, 3));
}

TEST_F(SliceTest, ASliceLandingBeyondTheRecycleLineIsPooledAtOnce) {
  SliceFly& slice = NewSlice(0);
  // The end point z = -24 is already past -20, so the slice needs no ride of its own.
  slice.Init(2, {0, 1, -18}, {0, 4, -20}, {0, 0, -24});
  while (slice.isWorking) engine.RunFixedSteps(1);
  EXPECT_FALSE(slice.gameObject().activeSelf());
  EXPECT_TRUE(Pooled(slice, 0));
}

TEST_F(SliceTest, PoolingDuringTheArcIsRefusedAndAnUnknownKindIsOnlyPutAway) {
  SliceFly& slice = NewSlice(2);
  slice.Init(0, {0, 1, 8}, {0, 5, 4}, {0, 0, 0});
  engine.RunFixedSteps(3);
  slice.AddIntoPool();
  EXPECT_TRUE(slice.gameObject().activeSelf());
  EXPECT_FALSE(Pooled(slice, 2));

  testing::LogCapture log;
  SliceFly& stray = NewSlice(5);
  stray.type = 40;
  // All three points lie at z = -30, so the slice tries to enter a pool as soon as the arc ends.
  stray.Init(0, {0, 1, -30}, {0, 2, -30}, {0, 0, -30});
  while (stray.isWorking) engine.RunFixedSteps(1);
  EXPECT_FALSE(stray.gameObject().activeSelf());
  EXPECT_TRUE(log.Contains("no slice pool for kind 40"));
}

TEST_F(SliceTest, AnUnknownVariantLeavesTheModelsAlone) {
  testing::LogCapture log;
  SliceFly& slice = NewSlice(1);
  // The variants are the three children 0 to 2, which makes 3 the first invalid index.
  slice.ix = 3;
  slice.SwitchModel();
  EXPECT_TRUE(log.Contains("no model variant 3"));
  EXPECT_TRUE(slice.transform().GetChild(0).gameObject().activeSelf());
}

}  // namespace
}  // namespace game
