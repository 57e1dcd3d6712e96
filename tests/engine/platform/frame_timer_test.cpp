#include "engine/platform/frame_timer.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(FrameTimerTest, MeasuresFramesAndSkipsStallsAndPauses) {
  FrameTimer timer;
  EXPECT_DOUBLE_EQ(timer.Tick(100.0), FrameTimer::kOrdinaryFrame);
  EXPECT_DOUBLE_EQ(timer.Tick(100.25), 0.25);
  // A slow frame is the engine's to cap; a stall is not played back at all.
  EXPECT_DOUBLE_EQ(timer.Tick(100.75), 0.5);
  EXPECT_DOUBLE_EQ(timer.Tick(130.0), FrameTimer::kOrdinaryFrame);
  EXPECT_DOUBLE_EQ(timer.Tick(129.0), 0.0);
  // Back from a pause: the time away does not count.
  timer.Reset();
  EXPECT_DOUBLE_EQ(timer.Tick(130.5), FrameTimer::kOrdinaryFrame);
  EXPECT_DOUBLE_EQ(timer.Tick(130.51), 130.51 - 130.5);
}

}  // namespace
}  // namespace engine
