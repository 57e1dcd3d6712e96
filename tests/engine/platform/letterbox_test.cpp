/*
 * Checks where the game area sits in a window and how window points map into it. Each table row
 * holds a window size, its drawable size and the expected results, and one parameterised body
 * builds a Letterbox from the row and compares them. The mapped point, not the window point, is
 * then handed to Contains. Clamping has its own test on one wide window, with points already given
 * in area pixels.
 */
#include "engine/platform/letterbox.h"

#include <gtest/gtest.h>

namespace {

struct LetterboxCase {
  // Becomes the suffix of the test's name, so it must be unique in the table and hold only
  // characters GoogleTest accepts there.
  const char* name;
  glm::ivec2 window;
  glm::ivec2 drawable;
  glm::ivec2 areaSize;
  glm::ivec2 areaOffset;
  // Equal to areaOffset in each row, because the area is as high as the drawable and counting from
  // the top or the bottom gives the same origin.
  glm::ivec2 glOrigin;
  // A window point and where it falls in the area.
  glm::vec2 point;
  // In drawable pixels from the area's corner, so a point beside the area comes out negative or
  // beyond areaSize.
  glm::vec2 inArea;
  bool inside;
};

class LetterboxTest : public testing::TestWithParam<LetterboxCase> {};

TEST_P(LetterboxTest, PlacesTheAreaAndMapsPoints) {
  const LetterboxCase& c = GetParam();
  const engine::Letterbox box(c.window, c.drawable);
  EXPECT_EQ(box.areaSize(), c.areaSize);
  EXPECT_EQ(box.areaOffset(), c.areaOffset);
  EXPECT_EQ(box.glAreaOrigin(), c.glOrigin);
  // Window points are scaled to the drawable first and then shifted by the offset: in
  // "highDpiWide" 400 * 2 - 690 = 110 and 300 * 2 = 600. The minimised row has a zero window size,
  // and its point must still come out as 0, not as the NaN of a division by zero.
  const glm::vec2 mapped = box.ToArea(c.point);
  EXPECT_FLOAT_EQ(mapped.x, c.inArea.x);
  EXPECT_FLOAT_EQ(mapped.y, c.inArea.y);
  // The far edge is outside: in "wideBesideOnTheRight" 1365 - 555 = 810, which equals the width
  // and so does not count.
  EXPECT_EQ(box.Contains(mapped), c.inside);
}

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
        // Taller than 9:16 (a modern phone): the area is the whole window, no bars.
        LetterboxCase{"tall",
                      {540, 1160},
                      {540, 1160},
                      {540, 1160},
                      {0, 0},
                      {0, 0},
                      {10, 40},
                      {10, 40},
                      true},
        // Up to 3:4 still fills.
        LetterboxCase{"widestPortrait",
                      {600, 800},
                      {600, 800},
                      {600, 800},
                      {0, 0},
                      {0, 0},
                      {599, 10},
                      {599, 10},
                      true},
        // Wider: a 3:4 area centred at full height, the field's view beside it.
        LetterboxCase{"wide",
                      {1920, 1080},
                      {1920, 1080},
                      {810, 1080},
                      {555, 0},
                      {555, 0},
                      {700, 540},
                      {145, 540},
                      true},
        LetterboxCase{"wideBesideOnTheLeft",
                      {1920, 1080},
                      {1920, 1080},
                      {810, 1080},
                      {555, 0},
                      {555, 0},
                      {100, 540},
                      {-455, 540},
                      false},
        LetterboxCase{"wideBesideOnTheRight",
                      {1920, 1080},
                      {1920, 1080},
                      {810, 1080},
                      {555, 0},
                      {555, 0},
                      {1365, 540},
                      {810, 540},
                      false},
        // High DPI: window points are half the drawable's pixels.
        LetterboxCase{"highDpi",
                      {540, 1060},
                      {1080, 2120},
                      {1080, 2120},
                      {0, 0},
                      {0, 0},
                      {270, 530},
                      {540, 1060},
                      true},
        LetterboxCase{"highDpiWide",
                      {1140, 600},
                      {2280, 1200},
                      {900, 1200},
                      {690, 0},
                      {690, 0},
                      {400, 300},
                      {110, 600},
                      true},
        LetterboxCase{"minimised", {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, false}),
    [](const testing::TestParamInfo<LetterboxCase>& info) { return info.param.name; });

TEST(LetterboxClampTest, KeepsAHeldPointerInsideTheArea) {
  const engine::Letterbox box({1920, 1080}, {1920, 1080});
  // Unlike Contains, the clamp allows the far edge itself, so 2000 becomes 1080 and, below, 900
  // becomes 810.
  EXPECT_EQ(box.ClampToArea({-50, 2000}), glm::vec2(0, 1080));
  EXPECT_EQ(box.ClampToArea({900, -3}), glm::vec2(810, 0));
  EXPECT_EQ(box.ClampToArea({300, 400}), glm::vec2(300, 400));
}

}  // namespace
