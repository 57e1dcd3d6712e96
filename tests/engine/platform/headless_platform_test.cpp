/*
 * Checks that each presented frame moves the headless clock by a sixtieth of a second, and that
 * the platform reports a fixed portrait screen without input, quit request or pause.
 */
#include "engine/platform/headless_platform.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(HeadlessPlatformTest, FramesAreExactSixtiethsAndTheAreaIsTheWholeReference) {
  HeadlessPlatform platform;
  EXPECT_EQ(platform.Now(), 0);
  for (int i = 0; i < 600; ++i) platform.Present();
  // 600 / 60 = 10 seconds.
  EXPECT_DOUBLE_EQ(platform.Now(), 10.0);
  EXPECT_EQ(platform.gameAreaSize(), platform.drawableSize());
  EXPECT_EQ(platform.gameAreaSize(), glm::ivec2(1080, 1920));
  EXPECT_EQ(platform.gameAreaOrigin(), glm::ivec2(0, 0));
  const Platform::Events events = platform.PollEvents();
  EXPECT_TRUE(events.pointers.empty());
  EXPECT_FALSE(events.quitRequested);
  EXPECT_FALSE(platform.paused());
}

}  // namespace
}  // namespace engine
