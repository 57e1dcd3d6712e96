#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/core/engine.h"
#include "engine/scene/world.h"
#include "engine/time/routine.h"
#include "engine/tween/shortcuts.h"

namespace engine {
namespace {

class Host : public Component {};

Routine WaitSteps(int steps) {
  for (int i = 0; i < steps; ++i) co_await NextFixedStep();
}

// The allocation tests leave out the frames in which the count moves: it must move at a new
// peak of routines and animations at once, and stay put while play repeats what it has seen.
TEST(GrowthCountTest, MovesAtANewPeakOnlyAndNotWhilePlayRepeatsIt) {
  Engine engine;
  GameObject& object = engine.world().CreateObject("host");
  Host& host = object.AddComponent<Host>();
  const auto round = [&](int routines) {
    for (int i = 0; i < routines; ++i) {
      host.StartRoutine(WaitSteps(3));
      tween::MoveZ(object.transform(), static_cast<float>(i), 0.1F);
    }
    engine.Advance(0.5);
  };
  round(40);
  const uint64_t settled = engine.growthCount();
  for (int again = 0; again < 5; ++again) round(40);
  EXPECT_EQ(engine.growthCount(), settled);
  round(400);
  EXPECT_GT(engine.sharedGrowthCount(), 0u);
  EXPECT_GT(engine.growthCount(), settled);
}

TEST(GrowthCountTest, CountsAnAppendOnlyWhenTheListIsFull) {
  GrowthCount growth;
  std::vector<int> list;
  list.reserve(2);
  growth.Append(list, 1);
  growth.Append(list, 2);
  EXPECT_EQ(growth.count(), 0u);
  growth.Append(list, 3);
  EXPECT_EQ(growth.count(), 1u);
  EXPECT_EQ(list, (std::vector<int>{1, 2, 3}));
}

}  // namespace
}  // namespace engine
