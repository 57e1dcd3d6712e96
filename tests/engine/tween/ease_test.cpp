/*
 * Checks EaseValue, which maps a progress from 0 to 1 onto a curve. A table pins points between
 * the ends, and a loop over the listed curves checks the ends and progress outside the range.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/tween/ease.h"

namespace engine {
namespace {

constexpr Ease kAllEases[] = {Ease::Linear,  Ease::InSine, Ease::OutQuad,
                              Ease::OutBack, Ease::InBack, Ease::InOutElastic};

TEST(TweenEaseTest, CurvesHaveTheirShapeInBetween) {
  struct Case {
    Ease ease;
    float progress;
    float expected;
  };
  // Worked by hand, OutQuad at 0.25 is 1 - 0.75 * 0.75 = 0.4375. InBack mirrors OutBack: 1 -
  // 1.0641366 = -0.0641366.
  const Case cases[] = {
      {Ease::Linear, 0.25f, 0.25f},       {Ease::InSine, 0.25f, 0.0761205f},
      {Ease::InSine, 0.5f, 0.2928932f},   {Ease::OutQuad, 0.25f, 0.4375f},
      {Ease::OutQuad, 0.5f, 0.75f},       {Ease::OutBack, 0.5f, 1.0876975f},
      {Ease::OutBack, 0.75f, 1.0641366f}, {Ease::InBack, 0.25f, -0.0641366f},
      {Ease::InBack, 0.5f, -0.0876975f},  {Ease::InOutElastic, 0.25f, 0.0119694f},
      {Ease::InOutElastic, 0.5f, 0.5f},   {Ease::InOutElastic, 0.75f, 0.9880306f},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(EaseValue(c.ease, c.progress), c.expected, 1e-5)
        << static_cast<int>(c.ease) << " at " << c.progress;
  }
}

TEST(TweenEaseTest, EveryCurveStartsAndEndsExactlyAndClampsProgress) {
  for (Ease ease : kAllEases) {
    SCOPED_TRACE(static_cast<int>(ease));
    EXPECT_EQ(EaseValue(ease, 0), 0.0f);
    EXPECT_EQ(EaseValue(ease, 1), 1.0f);
    EXPECT_EQ(EaseValue(ease, -0.5f), 0.0f);
    EXPECT_EQ(EaseValue(ease, 1.5f), 1.0f);
    // NaN fails every ordered comparison, so a plain clamp could let it through into positions and
    // colours.
    EXPECT_EQ(EaseValue(ease, std::numeric_limits<float>::quiet_NaN()), 0.0f);
    // Close to the ends the curves meet the ends (no jump at the last frame).
    EXPECT_NEAR(EaseValue(ease, 1e-4f), 0.0f, 2e-3);
    // The tolerance leaves room for the steepest end: InBack arrives with a slope of about 4.7, so
    // it is some 0.0005 away here.
    EXPECT_NEAR(EaseValue(ease, 1 - 1e-4f), 1.0f, 2e-3);
  }
}

}  // namespace
}  // namespace engine
