/*
 * Checks how a fallen slice disappears: after a rest its drawn model sinks and shrinks, while the
 * slice object stays active at floor height. Each test lands a slice first, then advances through
 * the rest and sink times that SliceSink defines.
 */
#include "game/field/slice_sink.h"

#include <gtest/gtest.h>

#include "engine/scene/game_object.h"
#include "game/field/slice_fly.h"
#include "tests/game/core/game_fixture.h"
#include "tests/game/field/land_fixture.h"

namespace game {
namespace {

class SliceSinkTest : public testing::FieldTest {
 protected:
  SliceSinkTest() { land.floorMoveSpeed = 2.0F; }

  // Throws a slice and steps the engine until it stops working, so the returned slice has only
  // just begun its rest.
  SliceFly& LandedSlice() {
    engine::GameObject& object =
        world.Instantiate(prefab.enemySlicePrefabList.at(2), land.sliceParent.Get());
    auto& slice = *object.GetComponent<SliceFly>();
    slice.Init(0, {0, 1, 30}, {0, 4, 28}, {0, 0, 26});
    while (slice.isWorking) engine.Advance(0.02);
    return slice;
  }

  // The first child is what is drawn. Sinking applies to this child's local position and scale,
  // which keeps the slice's own transform free for the floor's movement.
  static engine::Transform& Model(SliceFly& slice) { return slice.transform().GetChild(0); }
};

TEST_F(SliceSinkTest, ALyingSliceSinksAndShrinksWhileTheSliceItselfRidesOnUntouched) {
  SliceFly& slice = LandedSlice();
  engine.Advance(SliceSink::kRest * 0.9);
  EXPECT_FLOAT_EQ(Model(slice).localPosition().y, 0) << "still resting";
  EXPECT_FLOAT_EQ(Model(slice).localScale().x, 1);

  // Completes the rest and the whole sink, with 0.1 seconds to spare for frame rounding.
  engine.Advance(SliceSink::kRest * 0.1 + SliceSink::kSink + 0.1);
  EXPECT_NEAR(Model(slice).localPosition().y, -SliceSink::kDepth, 1e-4);
  EXPECT_NEAR(Model(slice).localScale().x, SliceSink::kEndScale, 1e-4);
  // The game's object keeps its place on the floor; only what is drawn went down.
  EXPECT_NEAR(slice.transform().position().y, 0, 1e-4);
  EXPECT_TRUE(slice.gameObject().activeSelf());
}

TEST_F(SliceSinkTest, ASliceThrownAgainComesBackWhole) {
  SliceFly& slice = LandedSlice();
  engine.Advance(SliceSink::kRest + SliceSink::kSink);
  // Makes sure the model really had sunk; otherwise finding it at zero after the second throw
  // would prove nothing.
  ASSERT_LT(Model(slice).localPosition().y, -0.5F);
  slice.Init(0, {0, 1, 30}, {0, 4, 28}, {0, 0, 26});
  engine.Advance(0.05);
  EXPECT_FLOAT_EQ(Model(slice).localPosition().y, 0);
  EXPECT_FLOAT_EQ(Model(slice).localScale().x, 1);
}

}  // namespace
}  // namespace game
