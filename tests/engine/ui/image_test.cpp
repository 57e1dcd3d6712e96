/*
 * Pins how an Image limits the fill amount it is given.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/engine.h"
#include "engine/scene/world.h"
#include "engine/ui/image.h"

namespace engine {
namespace {

TEST(ImageTest, FillAmountStaysBetweenEmptyAndFull) {
  Engine engine;
  auto& image = engine.world().CreateObject("bar").AddComponent<Image>();
  const struct {
    float set, expected;
  } cases[] = {{.3f, .3f}, {-1, 0}, {2, 1}, {NAN, 1}, {0, 0}, {NAN, 0}};
  // One image serves the cases in order, since NaN keeps the amount before it: 1 after the 2, 0
  // after the 0.
  for (const auto& c : cases) {
    image.SetFillAmount(c.set);
    EXPECT_FLOAT_EQ(image.fillAmount(), c.expected) << "after " << c.set;
  }
}

}  // namespace
}  // namespace engine
