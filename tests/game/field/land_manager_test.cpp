/*
 * Checks the moving field: the scrolling floor and wind, the timed routines that stop or rush the
 * floor while the ninjas walk, the target marker and the object pools. Floor speed and the ninjas'
 * parent are shared by the routines, so most timing tests set both before starting one and then
 * read them at chosen moments. Those moments lie just before and just after an expected change,
 * which pins down a delay without depending on the exact step. Where a speed changes in small
 * float increments, the step count is given a tolerance of one.
 */
#include "game/field/land_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/game_object.h"
#include "engine/tween/shortcuts.h"
#include "game/combat/player_controller.h"
#include "tests/game/core/game_fixture.h"
#include "tests/game/field/land_fixture.h"

namespace game {
namespace {

using testing::FieldTest;

// Steps until `done` holds, at most `limit`; returns the steps taken, or -1.
template <class Done>
int StepsUntil(engine::Engine& engine, Done done, int limit = 2000) {
  // The condition is tested before each step, so 0 means it already held, and once more after the
  // last step, so a change on the final step still counts.
  for (int step = 0; step < limit; ++step) {
    if (done()) return step;
    engine.RunFixedSteps(1);
  }
  return done() ? limit : -1;
}

TEST_F(FieldTest, TheFloorAndTheWindMoveEachStepAndWrapAround) {
  struct Case {
    const char* what;
    float speed;
    float floorZ;
    float expectedFloorZ;
    float windZ;
    float expectedWindZ;
  };
  // Worked out through the parent's transform, because the wind resets to a local point whose
  // world depth depends on how its layer is placed.
  const float windOrigin = land.wind->parent()->TransformPoint({0, 27, 0}).z;
  // The floor moves 0.05 times the speed each step, so speed 2 gives 0.1. The wind moves a
  // hundredth of the speed, held between 0.01 and 1: speed 3 gives 0.03, speed 0 still gives 0.01,
  // and 500 gives 1 instead of 5. At z -50 or below the floor goes to 0 without also moving in
  // that step.
  const Case cases[] = {
      {"normal pace", 2.0F, 0.0F, -0.1F, 5.0F, 4.98F},
      {"menu pace", 3.0F, -10.0F, -10.15F, 0.0F, -0.03F},
      {"just above the reset line moves on", 2.0F, -49.99F, -50.09F, -12.79F, -12.81F},
      {"at the reset line snaps back", 2.0F, -50.0F, 0.0F, -12.85F, windOrigin},
      {"a still floor: wind drifts at its lowest", 0.0F, -3.0F, -3.0F, 1.0F, 0.99F},
      {"a backward creep", -0.05F, -3.0F, -2.9975F, 1.0F, 0.99F},
      {"wind speed capped", 500.0F, -100.0F, 0.0F, 10.0F, 9.0F},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // All three inputs are set again for each row, since the step before has moved both objects
    // and may have reset them.
    land.floorMoveSpeed = c.speed;
    land.floor->SetPosition({0, 0, c.floorZ});
    land.wind->SetPosition({0, 1.5F, c.windZ});
    engine.RunFixedSteps(1);
    EXPECT_NEAR(land.floor->position().z, c.expectedFloorZ, 1e-4);
    EXPECT_NEAR(land.wind->position().z, c.expectedWindZ, 1e-4);
  }
  // After a reset the wind is back at its layer's origin point, not just at that depth.
  land.wind->SetPosition({0, 0, -13});
  engine.RunFixedSteps(1);
  EXPECT_EQ(land.wind->localPosition(), glm::vec3(0, 27, 0));
}

TEST_F(FieldTest, ARunStartGlidesTheFloorToAStopThenTheNinjasWalkIn) {
  EXPECT_FLOAT_EQ(land.floorMoveSpeed, 3.0F);
  land.Init();
  // Going from 3.0 to 0 in about 60 steps means 0.05 less each step; rounding may shift the end by
  // one step.
  const int glide = StepsUntil(engine, [&] { return land.floorMoveSpeed <= 0; });
  EXPECT_GE(glide, 59);
  EXPECT_LE(glide, 61);
  // The speed is not clamped at 0, so the floor may creep back a little until it is set again.
  EXPECT_GT(land.floorMoveSpeed, -0.1F);
  EXPECT_NEAR(land.playerParent->position().z, -9.0F, 1e-4);
  // The routine sees the stop on its next step and sends the ninjas in.
  engine.RunFixedSteps(1);
  EXPECT_NEAR(land.playerParent->position().z, -30.0F, 1e-4);

  // Halfway between -30 and -9 is -19.5, so reaching it after 1.25 s fits a walk of 2.5 s. The
  // floor must stand until the walk is over and gets its normal speed of 2.0 back only then.
  engine.Advance(1.25);
  EXPECT_NEAR(land.playerParent->position().z, -19.5F, 0.5F);
  EXPECT_LE(land.floorMoveSpeed, 0.0F);
  engine.Advance(1.3);
  EXPECT_NEAR(land.playerParent->position().z, -9.0F, 1e-4);
  EXPECT_FLOAT_EQ(land.floorMoveSpeed, 2.0F);
}

TEST_F(FieldTest, SlowDownEndsAtOnceWhenTheFloorAlreadyStands) {
  // With nothing to slow down, the callback has to run inside the call itself, before any step,
  // and a negative speed is left as it is.
  for (float start : {0.0F, -1.0F}) {
    land.floorMoveSpeed = start;
    int calls = 0;
    land.StartFloorSpeedDown(0, [&] { ++calls; });
    EXPECT_EQ(calls, 1) << "from " << start;
    EXPECT_FLOAT_EQ(land.floorMoveSpeed, start);
  }
  // Without a callback the routine just ends.
  const size_t running = land.RunningRoutineCount();
  land.floorMoveSpeed = 0.2F;
  land.StartFloorSpeedDown(0, nullptr);
  engine.RunFixedSteps(10);
  EXPECT_EQ(land.RunningRoutineCount(), running);
  EXPECT_LE(land.floorMoveSpeed, 0.0F);
}

class RushTest : public FieldTest {
 protected:
  RushTest() {
    // Three ninjas, each with a hidden trail hung on its controller, let the tests see the rush
    // switch the trails on and off.
    for (int i = 0; i < 3; ++i) {
      engine::GameObject& ninja =
          world.CreateObject("Ninja" + std::to_string(i), land.playerParent.Get());
      auto& controller = ninja.AddComponent<PlayerController>();
      engine::GameObject& trail = world.CreateObject("Trail", &ninja.transform());
      trail.SetActive(false);
      controller.trailGroup = trail;
      trails.push_back(&trail);
    }
    // The field starts at the menu pace of 3.0, so the normal pace and the ninjas' usual place are
    // set by hand.
    land.floorMoveSpeed = 2.0F;
    land.playerParent->SetPosition({0, 0, -9});
  }

  bool TrailsOn() const {
    for (engine::GameObject* trail : trails) {
      if (!trail->activeSelf()) return false;
    }
    return true;
  }

  std::vector<engine::GameObject*> trails;
};

TEST_F(RushTest, AWaveRushDashesSpeedsUpHoldsAndSlowsBackToNormal) {
  // The trails come on about 0.4 s after the call: off at 0.38 s, on at 0.42 s.
  land.开启地板加速(3);
  engine.Advance(0.38);
  EXPECT_FALSE(TrailsOn());
  EXPECT_FLOAT_EQ(land.floorMoveSpeed, 2.0F);
  engine.Advance(0.04);
  EXPECT_TRUE(TrailsOn());

  // The climb adds 0.08 a step. After 25 steps the float sum is still just short of 4.0, so a 26th
  // follows and the speed settles at 2.0 + 2.08 = 4.08.
  const int climb = StepsUntil(engine, [&] { return land.floorMoveSpeed >= 4.0F; });
  EXPECT_GE(climb, 24);
  EXPECT_LE(climb, 26);
  EXPECT_NEAR(land.floorMoveSpeed, 4.08F, 1e-3);

  engine.Advance(1.1);
  EXPECT_NEAR(land.playerParent->position().z, 0.0F, 1e-3);  // the dash is over
  EXPECT_TRUE(TrailsOn());
  engine.Advance(0.2);
  EXPECT_FALSE(TrailsOn());  // 1.2 s at speed have passed
  // This is 1.1 + 0.2 + 1.6 = 2.9 s after the climb, still inside the 3 s hold passed to the call;
  // the next 0.4 s go past it.
  engine.Advance(1.6);
  EXPECT_NEAR(land.floorMoveSpeed, 4.08F, 1e-3);
  engine.Advance(0.4);
  EXPECT_NEAR(land.playerParent->position().z, -9.0F, 1e-4);
  EXPECT_LT(land.floorMoveSpeed, 4.0F);
  // Exact equality is intended: the slowdown must finish by setting 2.0, as repeated subtraction
  // would leave a rounding error.
  const int slowDown = StepsUntil(engine, [&] { return land.floorMoveSpeed == 2.0F; });
  EXPECT_GT(slowDown, 0);
  EXPECT_LE(slowDown, 21);
  EXPECT_EQ(land.floorMoveSpeed, 2.0F);
  engine.Advance(1);
  EXPECT_EQ(land.floorMoveSpeed, 2.0F);
}

TEST_F(RushTest, ARushOnAFastFloorSkipsTheClimbAndASlowedFloorIsSetBackToNormal) {
  land.floorMoveSpeed = 4.0F;
  land.开启地板加速(3);
  engine.Advance(1.0);
  EXPECT_FLOAT_EQ(land.floorMoveSpeed, 4.0F);

  // Another routine brings the speed down before the rush slows down itself.
  land.floorMoveSpeed = 1.5F;
  // In all 3.3 s since the call, just short of the 0.4 s delay plus the 3 s hold, so the rush has
  // not touched the lowered speed yet. The next 0.3 s cross that moment, and the speed is raised
  // to 2.0 instead of being lowered further.
  engine.Advance(2.3);
  EXPECT_FLOAT_EQ(land.floorMoveSpeed, 1.5F);
  engine.Advance(0.3);
  EXPECT_EQ(land.floorMoveSpeed, 2.0F);
}

TEST_F(FieldTest, NinjasLeaveTheScreenAndTheCallbackComesFourSecondsLater) {
  land.playerParent->SetPosition({0, 0, -9});
  int calls = 0;
  land.忍者出屏([&] { ++calls; });
  // The callback follows its own clock and does not wait for the ninjas to arrive: it is absent at
  // 3.9 s and has run at 4.1 s, while z -30 is asked for a second later.
  engine.Advance(3.9);
  EXPECT_EQ(calls, 0);
  engine.Advance(0.2);
  EXPECT_EQ(calls, 1);
  EXPECT_LT(land.playerParent->position().z, -20.0F);
  engine.Advance(1.0);
  EXPECT_NEAR(land.playerParent->position().z, -30.0F, 1e-4);
  EXPECT_EQ(calls, 1);

  // Without a callback they still leave.
  land.playerParent->SetPosition({0, 0, -9});
  land.忍者出屏(nullptr);
  engine.Advance(5.1);
  EXPECT_NEAR(land.playerParent->position().z, -30.0F, 1e-4);
}

TEST_F(FieldTest, TheTargetMarkerLiesUnderTheTargetOnceAndHides) {
  engine::GameObject& monster = world.CreateObject("Monster");
  monster.transform().SetPosition({3, 2, 15});
  // The marker is turned and scaled first, so the checks below show that placing it also resets
  // both. A dot product of 1 with the unit quaternion, written w first, means no rotation is left.
  land.targetMaker->SetEulerAngles({30, 40, 0});
  land.targetMaker->SetLocalScale({2, 2, 2});

  land.ShowTargetMaker(monster.transform());
  EXPECT_TRUE(land.targetMaker->gameObject().activeSelf());
  EXPECT_EQ(land.targetMaker->position(), glm::vec3(3, 0.1F, 15));
  EXPECT_NEAR(glm::dot(land.targetMaker->rotation(), glm::quat(1, 0, 0, 0)), 1.0F, 1e-6);
  EXPECT_EQ(land.targetMaker->localScale(), glm::vec3(1));

  // The marker copies the position once. The monster moves on, and after three steps the marker
  // must still lie at the old spot.
  monster.transform().SetPosition({-4, 2, 10});
  engine.RunFixedSteps(3);
  EXPECT_EQ(land.targetMaker->position(), glm::vec3(3, 0.1F, 15));

  land.CloseTargetMaker();
  EXPECT_FALSE(land.targetMaker->gameObject().activeSelf());
}

TEST_F(FieldTest, PoolsHandOutTheFirstIdleObjectAndNeverListOneTwice) {
  auto& pools = land.SlicePools();
  ASSERT_EQ(pools.size(), 30U);
  EXPECT_EQ(pools.begin()->first, 0);
  EXPECT_EQ(pools.rbegin()->first, 29);

  testing::LogCapture log;
  // An id outside 0 to 29 must give null and a log line without adding a pool to the map, hence
  // the second size check.
  EXPECT_EQ(land.SlicePool(30), nullptr);
  EXPECT_EQ(land.SlicePool(-1), nullptr);
  EXPECT_TRUE(log.Contains("no slice pool"));
  EXPECT_EQ(pools.size(), 30U);

  engine::GameObject& a = world.CreateObject("a");
  engine::GameObject& b = world.CreateObject("b");
  auto& pool = land.moneyPool;
  LandManager::PutIntoPool(pool, a);
  LandManager::PutIntoPool(pool, b);
  // Putting the same object in twice must leave one entry; otherwise two callers could be handed
  // the same object. Objects come out in the order they went in, and an empty pool gives null.
  LandManager::PutIntoPool(pool, a);
  ASSERT_EQ(pool.size(), 2U);
  EXPECT_EQ(LandManager::TakeFromPool(pool), &a);
  EXPECT_EQ(LandManager::TakeFromPool(pool), &b);
  EXPECT_EQ(LandManager::TakeFromPool(pool), nullptr);
}

}  // namespace
}  // namespace game
