#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/engine.h"
#include "engine/render/baked_art.h"
#include "engine/render/gl/screen_cover.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_draw_list.h"
#include "tests/alloc/allocation_counter.h"
#include "tests/engine/ui/test_art.h"

// What the window does each frame with a screen that stands still: find the root canvases, look
// for a page covering the field, lay the widgets out into the draw list. Once the lists it keeps
// have their room, a frame of it allocates nothing.
namespace engine {
namespace {

using alloc_test::AllocationCounter;

GameObject& Widget(World& world, Transform& parent, glm::vec2 size) {
  GameObject& object = world.CreateObject("widget", &parent);
  auto& rect = object.AddComponent<RectTransform>();
  rect.sizeDelta = size;
  return object;
}

TEST(UiFrameAllocTest, LayingOutAStillScreenAllocatesNothingOnceItsListsHaveRoom) {
  Engine engine;
  engine.SetScreenSize({1080, 1920});
  World& world = engine.world();
  // Two screen canvases: a page of panels (a mask among them, a faded group) and a HUD's text.
  for (int order = 0; order < 2; ++order) {
    GameObject& canvas = world.CreateObject("canvas");
    canvas.AddComponent<Canvas>().sortingOrder = order;
    for (int row = 0; row < 6; ++row) {
      GameObject& panel = Widget(world, canvas.transform(), {300, 80});
      panel.AddComponent<Image>().sprite = std::make_shared<const Sprite>("panel");
      if (row == 2) panel.AddComponent<Mask>();
      if (row == 3) panel.AddComponent<CanvasGroup>().alpha = 0.5f;
      GameObject& label = Widget(world, panel.transform(), {200, 60});
      label.AddComponent<Text>().text = "AB";
    }
  }
  std::shared_ptr<BakedArt> art = engine::testing::TestArt();
  UiDrawListBuilder builder(*art);
  ScreenCover cover(*art);
  UiDrawList list;
  std::vector<Canvas*> canvases;
  auto frame = [&] {
    Canvas::RootCanvases(world, Canvas::RenderMode::ScreenSpace, canvases);
    const ScreenCover::Result covered = cover.Find(canvases, engine.screenSize());
    list.Clear();
    for (size_t i = covered.firstDrawn; i < canvases.size(); ++i) {
      builder.Build(*canvases[i], engine.screenSize(), list);
    }
  };
  frame();
  ASSERT_EQ(canvases.size(), 2u);
  ASSERT_FALSE(list.commands.empty());

  AllocationCounter::Watch();
  for (int i = 0; i < 10; ++i) frame();
  AllocationCounter::Unwatch();
  EXPECT_EQ(AllocationCounter::Count(), 0u)
      << AllocationCounter::Count() << " allocations in 10 frames; the first:\n"
      << AllocationCounter::Describe(6);
}

}  // namespace
}  // namespace engine
