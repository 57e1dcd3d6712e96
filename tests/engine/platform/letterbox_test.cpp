/*
 * Checks how a 9:16 game area is centred in a window and how window points map into it. Area sizes
 * and offsets are in drawable pixels while points arrive in window units, so a point is scaled
 * first and the offset subtracted after. One table covers placement, mapping and containment, and
 * a separate test covers clamping.
 */
#include "engine/platform/letterbox.h"

#include <gtest/gtest.h>

namespace {

// One row of the table: window, drawable and point go in, and the other values are what must come
// out.
struct LetterboxCase {
  const char* name;
  glm::ivec2 window;
  glm::ivec2 drawable;
  glm::ivec2 areaSize;
  glm::ivec2 areaOffset;
  // GL measures from the bottom edge and areaOffset from the top. In these rows the two agree
  // because opposite bars are equally wide.
  glm::ivec2 glOrigin;
  // A window point and where it falls in the area.
  glm::vec2 point;
  // May be negative or beyond the area, because mapping does not clamp: y 40 under a bar of 100
  // gives -60.
  glm::vec2 inArea;
  // The far edge counts as outside: x 608 in an area 608 wide is not contained.
  bool inside;
};

class LetterboxTest : public testing::TestWithParam<LetterboxCase> {};

TEST_P(LetterboxTest, PlacesTheAreaAndMapsPoints) {
  const LetterboxCase& c = GetParam();
  const engine::Letterbox box(c.window, c.drawable);
  EXPECT_EQ(box.areaSize(), c.areaSize);
  EXPECT_EQ(box.areaOffset(), c.areaOffset);
  EXPECT_EQ(box.glAreaOrigin(), c.glOrigin);
  // In the high DPI row (270, 530) doubles to (540, 1060), and taking off the offset (0, 100)
  // leaves (540, 960).
  const glm::vec2 mapped = box.ToArea(c.point);
  EXPECT_FLOAT_EQ(mapped.x, c.inArea.x);
  EXPECT_FLOAT_EQ(mapped.y, c.inArea.y);
  EXPECT_EQ(box.Contains(mapped), c.inside);
}

// In the wide rows 1080 * 9 / 16 = 607.5 becomes 608, and (1920 - 608) / 2 = 656 is left on each
// side. A minimised window has no size to divide by: everything is 0 and no point is inside. The
// names become part of the test names, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Windows, LetterboxTest,
    testing::Values(
        LetterboxCase{"exact",
                      {540, 960},
                      {540, 960},
                      {540, 960},
                      {0, 0},
                      {0, 0},
                      {270, 480},
                      {270, 480},
                      true},
        // Taller than 9:16: bars above and below; the lower bar is where GL's origin sits.
        LetterboxCase{"tall",
                      {540, 1160},
                      {540, 1160},
                      {540, 960},
                      {0, 100},
                      {0, 100},
                      {10, 150},
                      {10, 50},
                      true},
        LetterboxCase{"tallOnTheTopBar",
                      {540, 1160},
                      {540, 1160},
                      {540, 960},
                      {0, 100},
                      {0, 100},
                      {10, 40},
                      {10, -60},
                      false},
        // Wider: bars left and right.
        LetterboxCase{"wide",
                      {1920, 1080},
                      {1920, 1080},
                      {608, 1080},
                      {656, 0},
                      {656, 0},
                      {700, 540},
                      {44, 540},
                      true},
        LetterboxCase{"wideOnTheLeftBar",
                      {1920, 1080},
                      {1920, 1080},
                      {608, 1080},
                      {656, 0},
                      {656, 0},
                      {100, 540},
                      {-556, 540},
                      false},
        LetterboxCase{"wideOnTheRightBar",
                      {1920, 1080},
                      {1920, 1080},
                      {608, 1080},
                      {656, 0},
                      {656, 0},
                      {1264, 540},
                      {608, 540},
                      false},
        // High DPI: window points are half the drawable's pixels.
        LetterboxCase{"highDpi",
                      {540, 1060},
                      {1080, 2120},
                      {1080, 1920},
                      {0, 100},
                      {0, 100},
                      {270, 530},
                      {540, 960},
                      true},
        LetterboxCase{"minimised", {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, false}),
    [](const testing::TestParamInfo<LetterboxCase>& info) { return info.param.name; });

TEST(LetterboxClampTest, KeepsAHeldPointerInsideTheArea) {
  const engine::Letterbox box({1920, 1080}, {1920, 1080});
  // The argument is already in area coordinates, here 608x1080. Clamping can land on the far edge
  // itself, which Contains counts as outside, so a clamped point should not be tested with it.
  EXPECT_EQ(box.ClampToArea({-50, 2000}), glm::vec2(0, 1080));
  EXPECT_EQ(box.ClampToArea({700, -3}), glm::vec2(608, 0));
  EXPECT_EQ(box.ClampToArea({300, 400}), glm::vec2(300, 400));
}

}  // namespace
