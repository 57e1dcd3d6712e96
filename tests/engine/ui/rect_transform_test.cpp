#include <gtest/gtest.h>

#include "tests/engine/ui/ui_fixture.h"

namespace engine::testing {
namespace {

struct AnchorCase {
  const char* name;
  glm::vec2 anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition;
  UiRect expected;
};

class RectTransformTest : public UiTest {};

TEST_F(RectTransformTest, AnchorsPivotAndSizePlaceTheElementInItsCanvas) {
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
  child.anchorMin = {.25f, .5f};
  child.anchorMax = {.75f, .5f};
  child.pivot = {.5f, .5f};
  EXPECT_EQ(child.Rect(), (UiRect{{200, 380}, {400, 420}}));

  // Moving the Transform does nothing to the layout.
  group.transform().SetLocalPosition({500, 500, 0});
  EXPECT_EQ(child.Rect(), (UiRect{{200, 380}, {400, 420}}));
}

TEST_F(RectTransformTest, TransformScaleScalesTheElementAndItsChildrenAboutThePivot) {
  GameObject& canvas = NewCanvas();
  RectTransform& parent = Element(canvas, "parent", {100, 100}, {200, 200});
  parent.pivot = {.5f, .5f};
  parent.anchoredPosition = {200, 200};
  RectTransform& child = Element(parent.gameObject(), "child", {}, {50, 50});
  EXPECT_EQ(parent.Rect(), (UiRect{{100, 100}, {300, 300}}));

  parent.transform().SetLocalScale({2, 2, 1});
  EXPECT_EQ(parent.Rect(), (UiRect{{0, 0}, {400, 400}}));
  EXPECT_EQ(child.Rect(), (UiRect{{0, 0}, {100, 100}}));
  EXPECT_EQ(parent.size(), glm::vec2(200, 200));

  child.transform().SetLocalScale({.5f, .5f, 1});
  EXPECT_EQ(child.Rect(), (UiRect{{0, 0}, {50, 50}}));
  EXPECT_EQ(child.canvasScale(), glm::vec2(1, 1));

  // A pop-in animation starting at zero hides the element from the pointer.
  parent.transform().SetLocalScale({0, 0, 1});
  parent.gameObject().AddComponent<Image>();
  EXPECT_EQ(HitAt({200, 200}), nullptr);
}

struct WindowCase {
  glm::vec2 window;
  float scaleFactor;
  glm::vec2 canvasSize;
};

TEST_F(RectTransformTest, ScreenCanvasesScaleTheReferenceResolutionToTheWindow) {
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
    engine.SetScreenSize(c.window);
    EXPECT_FLOAT_EQ(Canvas::ScaleFactor(c.window), c.scaleFactor);
    EXPECT_EQ(canvas.GetComponent<Canvas>()->Rect().max, c.canvasSize);
    if (c.window.x == 0) continue;
    // Anchored to the corner whatever the window's shape.
    EXPECT_TRUE(corner.ContainsScreenPoint({c.window.x - 1, 1}));
    EXPECT_FALSE(corner.ContainsScreenPoint({c.window.x - 1, 101 * c.scaleFactor}));
  }
}

TEST_F(RectTransformTest, WorldCanvasesLayOutAboutTheirOriginAndTakeNoScreenPoints) {
  GameObject& bar = world.CreateObject("health bar");
  auto& canvas = bar.AddComponent<Canvas>();
  canvas.renderMode = Canvas::RenderMode::WorldSpace;
  bar.transform().SetLocalScale({.01f, .01f, .01f});
  auto& own = bar.AddComponent<RectTransform>();
  own.sizeDelta = {120, 20};
  RectTransform& fill = Element(bar, "fill", {0, 0}, {60, 20});
  EXPECT_EQ(canvas.Rect(), (UiRect{{-60, -10}, {60, 10}}));
  EXPECT_EQ(fill.Rect(), (UiRect{{-60, -10}, {0, 10}}));
  EXPECT_FALSE(fill.ContainsScreenPoint(Pixel({-30, 0})));
}

}  // namespace
}  // namespace engine::testing
