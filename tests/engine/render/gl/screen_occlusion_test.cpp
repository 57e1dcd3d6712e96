/*
 * Feeds hand-built draw lists to ScreenOcclusion and checks which commands it hides and which
 * rectangles it reports as covering the field, then how a canvas rectangle becomes whole pixels.
 * ListMaker appends commands in painting order, so the order of its chained calls decides what
 * lies over what. Occluders and veils name their command by index, and hiddenCommands answers by
 * the same index.
 */
#include "engine/render/gl/screen_occlusion.h"

#include <gtest/gtest.h>

#include <vector>

namespace engine::testing {
namespace {

using Stencil = UiDrawCommand::Stencil;

// A list of one-quad commands, each a rectangle of the canvas.
struct ListMaker {
  UiDrawList list;

  ListMaker& Quad(UiRect rect, Stencil stencil = Stencil::Draw) {
    const auto base = static_cast<uint32_t>(list.vertices.size());
    for (const glm::vec2 corner : {rect.min, glm::vec2(rect.max.x, rect.min.y), rect.max,
                                   glm::vec2(rect.min.x, rect.max.y)}) {
      list.vertices.push_back({corner, {0, 0}, {255, 255, 255, 255}, {0, 0, 0, 0}, 0, 0});
    }
    UiDrawCommand command;
    command.stencil = stencil;
    command.firstIndex = static_cast<uint32_t>(list.indices.size());
    command.indexCount = 6;
    list.indices.insert(list.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    list.commands.push_back(command);
    return *this;
  }
  // Marks the quad added last, so a Quad call must come first. That quad's first and third indices
  // lead to its min and max corners, which give the occluder its rectangle.
  ListMaker& Occluding(float seeThrough) {
    const UiDrawCommand& last = list.commands.back();
    const glm::vec2 min = list.vertices[list.indices[last.firstIndex]].position;
    const glm::vec2 max = list.vertices[list.indices[last.firstIndex + 2]].position;
    list.occluders.push_back({list.commands.size() - 1, {min, max}, seeThrough});
    return *this;
  }
  ListMaker& Veil(float alpha) {
    Quad({{0, 0}, {1080, 1920}});
    list.veils.push_back({list.commands.size() - 1, {0, 0, 0, alpha}});
    return *this;
  }
};

const UiRect kPanel{{100, 100}, {900, 1500}};

TEST(ScreenOcclusionTest, WhatLiesWhollyUnderAnOpaqueImageDrawnLaterIsHidden) {
  ListMaker make;
  // Commands 0, 2 and 4 share one rectangle inside the panel, so only stencil use and painting
  // order tell them apart. Command 1 starts at x 50, left of the panel's 100.
  make.Quad({{200, 200}, {300, 300}})                     // 0: under the panel
      .Quad({{50, 200}, {300, 300}})                      // 1: reaches out past its edge
      .Quad({{200, 200}, {300, 300}}, Stencil::PushMask)  // 2: opens a mask
      .Quad(kPanel)
      .Occluding(0)                     // 3: the panel
      .Quad({{200, 200}, {300, 300}});  // 4: on the panel
  ScreenOcclusion occlusion;
  occlusion.Find(make.list);
  EXPECT_EQ(occlusion.hiddenCommands(), (std::vector<bool>{true, false, false, false, false}));
  ASSERT_EQ(occlusion.fieldHidden().size(), 1u);
  EXPECT_EQ(occlusion.fieldHidden()[0], kPanel);
}

// A panel at 95 % lets 5 % through, too much to leave out; under a 70 % veil, 1.5 %.
TEST(ScreenOcclusionTest, ANearlyOpaqueImageHidesOnlyWhatAVeilBetweenDarkens) {
  struct Case {
    const char* name;
    bool veilBetween, veilAbove;
    bool hidden;
  };
  for (const Case& c : {Case{"alone", false, false, false}, Case{"veil between", true, false, true},
                        Case{"veil above both", false, true, false}}) {
    SCOPED_TRACE(c.name);
    ListMaker make;
    make.Quad({{200, 200}, {300, 300}});
    if (c.veilBetween) make.Veil(0.7f);
    make.Quad(kPanel).Occluding(0.05f);
    // Painted after the panel, this veil must not count towards what the panel hides.
    if (c.veilAbove) make.Veil(0.7f);
    ScreenOcclusion occlusion;
    occlusion.Find(make.list);
    EXPECT_EQ(occlusion.hiddenCommands()[0], c.hidden);
    EXPECT_EQ(occlusion.fieldHidden().size(), c.hidden ? 1u : 0u);
  }
}

// Results are a start and a size: pixels 51 to 449 give a width of 398.
TEST(ScreenOcclusionTest, PixelsInsideARectangleRoundInwardAndStayInTheViewport) {
  const UiRect area{{0, 0}, {1080, 1920}};
  // Half scale: 100.5 .. 899.5 units are pixels 50.25 .. 449.75, so 51 .. 449.
  EXPECT_EQ(ScreenOcclusion::PixelsInside({{100.5f, 0}, {899.5f, 1920}}, area, {540, 960}),
            glm::ivec4(51, 0, 398, 960));
  EXPECT_EQ(ScreenOcclusion::PixelsInside({{-50, -50}, {2000, 4000}}, area, {540, 960}),
            glm::ivec4(0, 0, 540, 960));
  // At half scale these are pixels 5 to 5.5; rounded inward, both ends are 5 and no width is left.
  EXPECT_EQ(ScreenOcclusion::PixelsInside({{10, 10}, {11, 11}}, area, {540, 960}), glm::ivec4(0))
      << "no whole pixel";
}

}  // namespace
}  // namespace engine::testing
