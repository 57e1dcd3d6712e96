/*
 * Checks where UI elements end up, from layout to pointer hits. The first tests derive rectangles
 * from anchors, pivot, size and position; the next add the Transform's move, turn and scale about
 * the pivot, and compare drawn corners with what a press hits. The last ones vary the canvas:
 * window size, safe insets and world space. Layout is in canvas units with y upwards, from the
 * bottom left on a screen canvas, while screen points are pixels with y downwards from the top.
 */
#include <gtest/gtest.h>

#include <array>

#include "engine/ui/button.h"

#include "tests/engine/ui/ui_fixture.h"

namespace engine::testing {
namespace {

struct AnchorCase {
  const char* name;
  // Anchors and pivot are fractions, of the parent and of the element itself; sizeDelta and
  // anchoredPosition are canvas units.
  glm::vec2 anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition;
  UiRect expected;
};

class RectTransformTest : public UiTest {};

TEST_F(RectTransformTest, AnchorsPivotAndSizePlaceTheElementInItsCanvas) {
  // On each axis the size is the anchors' span plus sizeDelta, and the pivot sits at its own
  // fraction of that span plus anchoredPosition. In the last case the anchors span x 270 to 810,
  // which is 540 wide, and 20 more makes 560. Pivot 1 puts the right edge at 810 + 5 = 815, so the
  // left edge is 815 - 560 = 255. The canvas is 1080 x 1920.
  const AnchorCase cases[] = {
      {"centred",
       {.5f, .5f},
       {.5f, .5f},
       {.5f, .5f},
       {100, 100},
       {0, 0},
       {{490, 910}, {590, 1010}}},
      {"top left corner", {0, 1}, {0, 1}, {0, 1}, {200, 80}, {20, -30}, {{20, 1810}, {220, 1890}}},
      {"bottom right corner",
       {1, 0},
       {1, 0},
       {1, 0},
       {100, 50},
       {-10, 10},
       {{970, 10}, {1070, 60}}},
      {"stretched with margins",
       {0, 0},
       {1, 1},
       {.5f, .5f},
       {-40, -100},
       {0, 0},
       {{20, 50}, {1060, 1870}}},
      {"bottom bar", {0, 0}, {1, 0}, {.5f, 0}, {0, 150}, {0, 10}, {{0, 10}, {1080, 160}}},
      {"stretched width, off-centre pivot",
       {.25f, .5f},
       {.75f, .5f},
       {1, 1},
       {20, 40},
       {5, 0},
       {{255, 920}, {815, 960}}},
  };
  GameObject& canvas = NewCanvas();
  for (const AnchorCase& c : cases) {
    SCOPED_TRACE(c.name);
    RectTransform& rect = Element(canvas, c.name, {}, {});
    rect.anchorMin = c.anchorMin;
    rect.anchorMax = c.anchorMax;
    rect.pivot = c.pivot;
    rect.sizeDelta = c.sizeDelta;
    rect.anchoredPosition = c.anchoredPosition;
    EXPECT_EQ(rect.Rect(), c.expected);
    EXPECT_EQ(rect.size(), c.expected.size());
  }
}

TEST_F(RectTransformTest, ChildrenFollowTheNearestRectAboveThroughPlainObjects) {
  GameObject& canvas = NewCanvas();
  RectTransform& parent = Element(canvas, "parent", {100, 200}, {400, 400});
  GameObject& group = world.CreateObject("plain group", &parent.transform());
  RectTransform& child = Element(group, "child", {}, {0, 40});
  // The anchors refer to the parent's 400 x 400 at (100, 200), past the group between them: a
  // quarter to three quarters of its width is x 200 to 400, and half its height is y 400, with 20
  // either side.
  child.anchorMin = {.25f, .5f};
  child.anchorMax = {.75f, .5f};
  child.pivot = {.5f, .5f};
  EXPECT_EQ(child.Rect(), (UiRect{{200, 380}, {400, 420}}));

  // An object without a rectangle has no pivot to move or turn about: its Transform is ignored.
  group.transform().SetLocalPosition({500, 500, 0});
  EXPECT_EQ(child.Rect(), (UiRect{{200, 380}, {400, 420}}));
}

void ExpectCorners(const RectTransform::Placement& placement,
                   const std::array<glm::vec2, 4>& expected) {
  // Corners are compared one by one in a fixed order, so a shape that covers the right area but is
  // turned the wrong way still fails. The tolerance absorbs the rounding of sines and cosines.
  const auto corners = placement.CanvasCorners();
  for (size_t i = 0; i < corners.size(); ++i) {
    SCOPED_TRACE(::testing::Message() << "corner " << i);
    EXPECT_NEAR(corners[i].x, expected[i].x, 1e-3f);
    EXPECT_NEAR(corners[i].y, expected[i].y, 1e-3f);
  }
}

// One Transform applied to the same laid-out rectangle, with the corners it should give. Each
// corner keeps its name as the element turns: after a quarter turn about the centre (200, 150),
// the bottom left (100, 100) is drawn at (250, 50).
struct MoveCase {
  const char* name;
  glm::vec2 pivot;
  glm::vec3 localPosition;
  float degreesAboutZ;
  glm::vec3 scale;
  // Bottom left, bottom right, top right, top left of the layout rectangle, as drawn.
  std::array<glm::vec2, 4> corners;
};

TEST_F(RectTransformTest, TheTransformMovesTurnsAndScalesThePlacedElementAboutItsPivot) {
  // Laid out over (100, 100)..(300, 200) whatever the pivot.
  const MoveCase cases[] = {
      {"at rest",
       {.5f, .5f},
       {0, 0, 0},
       0,
       {1, 1, 1},
       {{{100, 100}, {300, 100}, {300, 200}, {100, 200}}}},
      {"offset by localPosition",
       {.5f, .5f},
       {30, -20, 0},
       0,
       {1, 1, 1},
       {{{130, 80}, {330, 80}, {330, 180}, {130, 180}}}},
      {"quarter turn about the centre",
       {.5f, .5f},
       {0, 0, 0},
       90,
       {1, 1, 1},
       {{{250, 50}, {250, 250}, {150, 250}, {150, 50}}}},
      {"quarter turn about the bottom left",
       {0, 0},
       {0, 0, 0},
       90,
       {1, 1, 1},
       {{{100, 100}, {100, 300}, {0, 300}, {0, 100}}}},
      {"halved about the top right, then offset",
       {1, 1},
       {10, 10, 0},
       0,
       {.5f, .5f, 1},
       {{{210, 160}, {310, 160}, {310, 210}, {210, 210}}}},
  };
  GameObject& canvas = NewCanvas();
  for (const MoveCase& c : cases) {
    SCOPED_TRACE(c.name);
    RectTransform& rect = Element(canvas, c.name, {}, {200, 100});
    rect.pivot = c.pivot;
    // Moves the anchored point along with the pivot so the layout stays put: pivot (1, 1) gives
    // (300, 200), the top right corner of the same rectangle.
    rect.anchoredPosition = glm::vec2(100, 100) + c.pivot * glm::vec2(200, 100);
    rect.transform().SetLocalPosition(c.localPosition);
    rect.transform().SetLocalEulerAngles({0, 0, c.degreesAboutZ});
    rect.transform().SetLocalScale(c.scale);
    const RectTransform::Placement placement = rect.PlacementIn(engine.screenSize());
    // The layout rectangle leaves out the element's own Transform; the corners include it.
    EXPECT_EQ(placement.layout, (UiRect{{100, 100}, {300, 200}}));
    ExpectCorners(placement, c.corners);
    // The rectangle is the box round what is drawn.
    glm::vec2 low = c.corners[0], high = c.corners[0];
    for (const glm::vec2& corner : c.corners) {
      low = glm::min(low, corner);
      high = glm::max(high, corner);
    }
    EXPECT_NEAR(rect.Rect().min.x, low.x, 1e-3f);
    EXPECT_NEAR(rect.Rect().min.y, low.y, 1e-3f);
    EXPECT_NEAR(rect.Rect().max.x, high.x, 1e-3f);
    EXPECT_NEAR(rect.Rect().max.y, high.y, 1e-3f);
  }
}

// The parent is laid out over (400, 400)..(600, 600) with its pivot at (500, 500). The child's
// bottom left (400, 400) moves by its own offset to (410, 400), which is (-90, -100) from that
// pivot. The quarter turn makes this (100, -90), doubling makes it (200, -180), and the corner
// lands on (700, 320).
TEST_F(RectTransformTest, TurnsAndScalesAboveCarryChildrenAndTheirOwnOffsets) {
  GameObject& canvas = NewCanvas();
  RectTransform& parent = Element(canvas, "parent", {}, {200, 200});
  parent.pivot = {.5f, .5f};
  parent.anchoredPosition = {500, 500};
  parent.transform().SetLocalEulerAngles({0, 0, 90});
  parent.transform().SetLocalScale({2, 2, 1});
  RectTransform& child = Element(parent.gameObject(), "child", {0, 0}, {50, 50});
  // Ten of the parent's units to the right, which the parent turns upwards and doubles.
  child.transform().SetLocalPosition({10, 0, 0});
  ExpectCorners(child.PlacementIn(engine.screenSize()),
                {{{700, 320}, {700, 420}, {600, 420}, {600, 320}}});
  // canvasScale includes the parent's scale, while size stays in the element's own units.
  EXPECT_NEAR(child.canvasScale().x, 2, 1e-5f);
  EXPECT_EQ(child.size(), glm::vec2(50, 50));

  // The one-step placement from the parent's gives the same as the walk to the root.
  const auto fromParent = child.PlacementUnder(parent.PlacementIn(engine.screenSize()));
  ExpectCorners(fromParent, child.PlacementIn(engine.screenSize()).CanvasCorners());
}

// A press at fromCentre, in canvas units from the middle of an element turned by degrees.
struct HitCase {
  const char* name;
  float degrees;
  glm::vec2 size;
  glm::vec2 fromCentre;
  bool hit;
};

TEST_F(RectTransformTest, ATurnedButtonIsHitWhereItIsDrawn) {
  // A 200 square turned by 45 degrees reaches about 141 from its centre along the axes. So (130,
  // 0) is inside although the upright square ends at 100, and (90, 90) is outside although the
  // bounding box reaches 141 both ways.
  const HitCase cases[] = {
      {"upright bar, inside", 0, {400, 40}, {150, 0}, true},
      {"upright bar, above", 0, {400, 40}, {0, 140}, false},
      {"bar turned upright, inside its new shape", 90, {400, 40}, {0, 140}, true},
      {"bar turned upright, where it lay before", 90, {400, 40}, {150, 0}, false},
      {"diamond, inside a point beyond the square", 45, {200, 200}, {130, 0}, true},
      {"diamond, inside its box but off the diamond", 45, {200, 200}, {90, 90}, false},
  };
  GameObject& canvas = NewCanvas();
  const glm::vec2 centre{540, 960};
  for (const HitCase& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject& button = Panel(canvas, c.name, centre - c.size * 0.5f, c.size);
    RectTransform& rect = *button.GetComponent<RectTransform>();
    // Panel placed the element by its corner. Pivot and position both go to the centre, which
    // leaves the layout where it was but makes the turn go about the middle.
    rect.pivot = {.5f, .5f};
    rect.anchoredPosition = centre;
    button.transform().SetLocalEulerAngles({0, 0, c.degrees});
    int clicks = 0;
    button.AddComponent<Button>().onClick.AddListener([&] { ++clicks; });
    // The pointer lookup, the rectangle's own test and a whole tap must agree. ContainsScreenPoint
    // takes pixels, so the canvas point is converted for it.
    EXPECT_EQ(HitAt(centre + c.fromCentre) == &button, c.hit);
    EXPECT_EQ(rect.ContainsScreenPoint(Pixel(centre + c.fromCentre)), c.hit);
    Tap(centre + c.fromCentre);
    EXPECT_EQ(clicks, c.hit ? 1 : 0);
    // The cases share one canvas and one spot, so a finished button is switched off to leave the
    // place to the next.
    button.SetActive(false);
  }
}

TEST_F(RectTransformTest, AWidgetPlacedInTheWorldOnAFloorCanvasLandsWhereItWasSet) {
  // A layer lying on the floor, half a world unit per canvas unit.
  GameObject& floor = world.CreateObject("stains");
  floor.transform().SetLocalPosition({0, 0.02f, 0});
  floor.transform().SetLocalEulerAngles({90, 0, 0});
  floor.transform().SetLocalScale({.5f, .5f, .5f});
  floor.AddComponent<Canvas>().renderMode = Canvas::RenderMode::WorldSpace;
  floor.AddComponent<RectTransform>().sizeDelta = {40, 100};
  RectTransform& stain = Element(floor, "stain", {}, {3, 3});
  // Centred with no offset, so the layout alone puts the stain in the middle of the canvas and the
  // whole displacement comes from SetPosition.
  stain.anchorMin = stain.anchorMax = stain.pivot = {.5f, .5f};
  stain.anchoredPosition = {0, 0};

  stain.transform().SetPosition({5, 0.1f, 12});
  // Goes the other way from SetPosition: takes the centre in canvas units and maps it through the
  // floor's Transform. At half a world unit per canvas unit, world x 5 is 10 canvas units. The
  // canvas point has no depth, so the height 0.1 that was asked for falls back to the floor's
  // 0.02.
  const glm::vec2 centre = stain.PlacementIn(engine.screenSize()).CanvasRect().center();
  const glm::vec3 onFloor = floor.transform().TransformPoint({centre, 0});
  EXPECT_NEAR(onFloor.x, 5, 1e-4f);
  EXPECT_NEAR(onFloor.y, 0.02f, 1e-4f);  // flat on the layer
  EXPECT_NEAR(onFloor.z, 12, 1e-4f);
}

TEST_F(RectTransformTest, TransformScaleScalesTheElementAndItsChildrenAboutThePivot) {
  GameObject& canvas = NewCanvas();
  RectTransform& parent = Element(canvas, "parent", {100, 100}, {200, 200});
  parent.pivot = {.5f, .5f};
  // With the pivot now in the middle, the position must be the centre for the element to stay over
  // (100, 100)..(300, 300).
  parent.anchoredPosition = {200, 200};
  RectTransform& child = Element(parent.gameObject(), "child", {}, {50, 50});
  EXPECT_EQ(parent.Rect(), (UiRect{{100, 100}, {300, 300}}));

  parent.transform().SetLocalScale({2, 2, 1});
  EXPECT_EQ(parent.Rect(), (UiRect{{0, 0}, {400, 400}}));
  // The child lay over (100, 100)..(150, 150), 100 to 50 left of and below the parent's pivot.
  // Doubled, that is 200 to 100, which gives 0 to 100 on both axes.
  EXPECT_EQ(child.Rect(), (UiRect{{0, 0}, {100, 100}}));
  EXPECT_EQ(parent.size(), glm::vec2(200, 200));

  child.transform().SetLocalScale({.5f, .5f, 1});
  // Halved about its own bottom left corner, so that corner stays at (0, 0). The parent's 2 times
  // its own .5 gives a canvasScale of 1.
  EXPECT_EQ(child.Rect(), (UiRect{{0, 0}, {50, 50}}));
  EXPECT_EQ(child.canvasScale(), glm::vec2(1, 1));

  // A pop-in animation starting at zero hides the element from the pointer.
  parent.transform().SetLocalScale({0, 0, 1});
  // Gives the pointer something to hit, so the null below comes from the zero scale. The point
  // tested is the pivot, where the collapsed element lies.
  parent.gameObject().AddComponent<Image>();
  EXPECT_EQ(HitAt({200, 200}), nullptr);
}

struct WindowCase {
  glm::vec2 window;
  float scaleFactor;
  glm::vec2 canvasSize;
};

TEST_F(RectTransformTest, ScreenCanvasesScaleTheReferenceResolutionToTheWindow) {
  // In the cases with a real window, the factor is the smaller of width / 1080 and height / 1920,
  // so the whole reference area fits and the other side gets extra units: 1920 x 1080 gives .5625
  // and a canvas about 3413 wide. A window without size gives 1 instead of a factor of zero to
  // divide by.
  const WindowCase cases[] = {
      {{1080, 1920}, 1, {1080, 1920}},
      {{540, 960}, .5f, {1080, 1920}},
      {{1080, 2400}, 1, {1080, 2400}},
      {{1920, 1080}, .5625f, {1920 / .5625f, 1920}},
      {{0, 0}, 1, {0, 0}},
  };
  GameObject& canvas = NewCanvas();
  RectTransform& corner = Element(canvas, "top right", {}, {100, 100});
  corner.anchorMin = corner.anchorMax = corner.pivot = {1, 1};
  for (const WindowCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.window.x << "x" << c.window.y);
    // The same canvas and element are reused, so their rectangles have to follow the current
    // window size.
    engine.SetScreenSize(c.window);
    EXPECT_FLOAT_EQ(Canvas::ScaleFactor(c.window), c.scaleFactor);
    EXPECT_EQ(canvas.GetComponent<Canvas>()->Rect().max, c.canvasSize);
    if (c.window.x == 0) continue;
    // Anchored to the corner whatever the window's shape.
    EXPECT_TRUE(corner.ContainsScreenPoint({c.window.x - 1, 1}));
    // The element is 100 units tall from the top edge, which is 50 pixels at factor .5; 101 units
    // down is just past it.
    EXPECT_FALSE(corner.ContainsScreenPoint({c.window.x - 1, 101 * c.scaleFactor}));
  }
}

// A phone's notch (top) and home indicator (bottom), in screen pixels: anchored widgets keep
// inside them, a backdrop stretched over the canvas covers all of it and hands the safe part
// down to what it holds, and a press goes where each is drawn.
TEST_F(RectTransformTest, SafeInsetsKeepAnchoredWidgetsOffTheNotchButNotBackdrops) {
  engine.SetScreenSize({540, 1200});  // half the reference's scale: 1080x2400 canvas units
  // The third number is the top inset and the fourth the bottom one, in pixels. At half scale 60
  // pixels are 120 units and 30 are 60, so the safe area runs from y 60 to 2280.
  engine.SetSafeInsets({0, 0, 60, 30});
  GameObject& canvas = NewCanvas();
  RectTransform& top = Element(canvas, "top bar", {}, {200, 100});
  top.anchorMin = top.anchorMax = top.pivot = {0.5f, 1};
  RectTransform& dim = Element(canvas, "dim", {}, {});
  dim.anchorMin = {0, 0};
  dim.anchorMax = {1, 1};
  // These two are anchored to a backdrop that covers the full canvas, yet they must land inside
  // the safe area.
  RectTransform& close = Element(dim.gameObject(), "close", {}, {100, 100});
  close.anchorMin = close.anchorMax = close.pivot = {1, 1};
  RectTransform& foot = Element(dim.gameObject(), "foot", {}, {100, 100});
  foot.anchorMin = foot.anchorMax = foot.pivot = {0.5f, 0};
  EXPECT_EQ(canvas.GetComponent<Canvas>()->SafeRect(engine.screenSize()),
            (UiRect{{0, 60}, {1080, 2280}}));
  EXPECT_EQ(top.Rect(), (UiRect{{440, 2180}, {640, 2280}})) << "under the notch";
  EXPECT_EQ(dim.Rect(), (UiRect{{0, 0}, {1080, 2400}})) << "the whole screen";
  EXPECT_EQ(close.Rect(), (UiRect{{980, 2180}, {1080, 2280}}));
  EXPECT_EQ(foot.Rect(), (UiRect{{490, 60}, {590, 160}})) << "over the home indicator";
  // Pixel (535, 65) is canvas (1070, 2270), inside the button's 2180 to 2280. Ten pixels higher is
  // 2290, in the notch.
  EXPECT_TRUE(close.ContainsScreenPoint({535, 65}));
  EXPECT_FALSE(close.ContainsScreenPoint({535, 55})) << "the notch is not the button's";
  EXPECT_TRUE(dim.ContainsScreenPoint({10, 5}));
  engine.SetSafeInsets({});
  EXPECT_EQ(top.Rect(), (UiRect{{440, 2300}, {640, 2400}})) << "no insets, the edge itself";
}

TEST_F(RectTransformTest, WorldCanvasesLayOutAboutTheirOriginAndTakeNoScreenPoints) {
  GameObject& bar = world.CreateObject("health bar");
  auto& canvas = bar.AddComponent<Canvas>();
  canvas.renderMode = Canvas::RenderMode::WorldSpace;
  bar.transform().SetLocalScale({.01f, .01f, .01f});
  auto& own = bar.AddComponent<RectTransform>();
  own.sizeDelta = {120, 20};
  RectTransform& fill = Element(bar, "fill", {0, 0}, {60, 20});
  // The rectangle lies evenly about the canvas's origin, and stays in canvas units whatever the
  // scale of .01. The fill's (0, 0) therefore counts from the corner (-60, -10).
  EXPECT_EQ(canvas.Rect(), (UiRect{{-60, -10}, {60, 10}}));
  EXPECT_EQ(fill.Rect(), (UiRect{{-60, -10}, {0, 10}}));
  EXPECT_FALSE(fill.ContainsScreenPoint(Pixel({-30, 0})));
}

}  // namespace
}  // namespace engine::testing
