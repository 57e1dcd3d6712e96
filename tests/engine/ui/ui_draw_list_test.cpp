/*
 * Checks the drawing data that UiDrawListBuilder makes from a canvas: vertices and indices, the
 * commands that group them by texture and mask level, and the notes on veils and occluders. A test
 * builds a small canvas, calls Build and reads the list back; the pictures and font come from
 * TestArt, whose round sizes let positions and texture coordinates be worked out by hand. In these
 * lists a quad is four vertices, bottom left first and top right third, with six indices. Colours
 * are premultiplied by alpha and rounded to bytes.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/debug_log.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/mask.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_draw_list.h"
#include "tests/engine/ui/test_art.h"
#include "tests/engine/ui/ui_fixture.h"

namespace engine::testing {
namespace {

using Stencil = UiDrawCommand::Stencil;
using Texture = UiDrawCommand::Texture;

// Holds the art, a builder and the lines logged while a test runs. One builder serves a whole
// test, which lets tests check that a repeated problem is logged once.
class UiDrawListTest : public UiTest {
 protected:
  UiDrawListTest() {
    previousListener_ =
        DebugLog::SetListener([this](std::string_view line) { logged.emplace_back(line); });
  }
  // Puts the former listener back before the members go, since the one installed by the
  // constructor writes into this object.
  ~UiDrawListTest() override { DebugLog::SetListener(previousListener_); }

  Image& AddImage(GameObject& parent, const std::string& name, glm::vec2 min, glm::vec2 size,
                  const char* picture = nullptr) {
    // Without a picture the sprite stays unset, and the image is drawn as its plain colour with no
    // texture.
    Image& image = *Panel(parent, name, min, size).GetComponent<Image>();
    if (picture) image.sprite = std::make_shared<const Sprite>(picture);
    return image;
  }

  UiDrawList Build(GameObject& canvas) {
    UiDrawList list;
    // Build appends to the list it is given, so a fresh list is needed to see one canvas alone.
    builder.Build(*canvas.GetComponent<Canvas>(), engine.screenSize(), list);
    return list;
  }

  // The area the triangles of commands [first, last) cover, in canvas units.
  static float Area(const UiDrawList& list, size_t first = 0, size_t last = SIZE_MAX) {
    float area = 0;
    // The default last index is the largest size_t, so it is cut down to the number of commands.
    for (size_t c = first; c < std::min(last, list.commands.size()); ++c) {
      const UiDrawCommand& command = list.commands[c];
      for (uint32_t i = command.firstIndex; i < command.firstIndex + command.indexCount; i += 3) {
        const glm::vec2 a = list.vertices[list.indices[i]].position;
        const glm::vec2 b = list.vertices[list.indices[i + 1]].position;
        const glm::vec2 p = list.vertices[list.indices[i + 2]].position;
        // Half the cross product of two edges, made positive so the winding doesn't matter.
        // Overlapping triangles are counted twice, so too many quads show up as too much area.
        area += std::abs((b.x - a.x) * (p.y - a.y) - (p.x - a.x) * (b.y - a.y)) * 0.5f;
      }
    }
    return area;
  }

  static UiRect Bounds(const UiDrawList& list) {
    // Starts from the first vertex rather than from zero, which would stretch the box to the
    // origin. On an empty list at() throws.
    UiRect box{list.vertices.at(0).position, list.vertices.at(0).position};
    for (const UiVertex& v : list.vertices) {
      box.min = glm::min(box.min, v.position);
      box.max = glm::max(box.max, v.position);
    }
    return box;
  }

  std::unique_ptr<BakedArt> art = TestArt();
  // Must come after art, as it is made from it. Tests add pictures to art later and expect the
  // next Build to find them.
  UiDrawListBuilder builder{*art};
  std::vector<std::string> logged;

 private:
  DebugLog::Sink previousListener_;
};

TEST_F(UiDrawListTest, AnImageIsOneQuadOfItsPictureInPremultipliedColour) {
  GameObject& canvas = NewCanvas();
  AddImage(canvas, "icon", {100, 100}, {64, 32}, "icon").color = {1, .5f, 0, .5f};
  const UiDrawList list = Build(canvas);

  ASSERT_EQ(list.commands.size(), 1u);
  EXPECT_EQ(list.commands[0].texture, Texture::Picture);
  EXPECT_EQ(list.commands[0].stencil, Stencil::Draw);
  EXPECT_EQ(list.commands[0].indexCount, 6u);
  ASSERT_EQ(list.vertices.size(), 4u);
  EXPECT_EQ(list.vertices[0].position, glm::vec2(100, 100));
  EXPECT_EQ(list.vertices[2].position, glm::vec2(164, 132));
  // "icon" lies at (0, 128) in the page, 64 x 32: its bottom edge is the larger v.
  EXPECT_EQ(list.vertices[0].uv, glm::vec2(0, 160.0f / 256));
  EXPECT_EQ(list.vertices[2].uv, glm::vec2(64.0f / 256, 128.0f / 256));
  // The colour channels are multiplied by alpha .5: 1 becomes .5 and .5 becomes .25, which round
  // to 128 and 64 of 255.
  for (const UiVertex& v : list.vertices) EXPECT_EQ(v.color, glm::u8vec4(128, 64, 0, 128));
}

TEST_F(UiDrawListTest, QuadsShareACommandUntilTheTextureChanges) {
  GameObject& canvas = NewCanvas();
  AddImage(canvas, "a", {0, 0}, {10, 10}, "icon");
  AddImage(canvas, "b", {20, 0}, {10, 10}, "icon");
  AddImage(canvas, "plain", {40, 0}, {10, 10});
  AddImage(canvas, "hidden", {60, 0}, {10, 10}, "icon").gameObject().SetActive(false);
  AddImage(canvas, "disabled", {60, 0}, {10, 10}, "icon").SetEnabled(false);
  AddImage(canvas, "c", {80, 0}, {10, 10}, "icon");
  const UiDrawList list = Build(canvas);
  // The images a and b share the first command, plain needs one without a texture, and c needs a
  // third although its texture was used before, because drawing order must be kept. The hidden and
  // disabled images add no vertices: four quads make 16.
  ASSERT_EQ(list.commands.size(), 3u);
  EXPECT_EQ(list.commands[0].indexCount, 12u);
  EXPECT_EQ(list.commands[1].texture, Texture::None);
  EXPECT_EQ(list.commands[2].firstIndex, 18u);
  EXPECT_EQ(list.vertices.size(), 16u);

  // A second canvas appended to the same list keeps its own commands.
  UiDrawList both = list;
  builder.Build(*canvas.GetComponent<Canvas>(), engine.screenSize(), both);
  EXPECT_EQ(both.commands.size(), 6u);
  // Indices of the appended canvas continue after the first one's four quads of six.
  EXPECT_EQ(both.commands[3].firstIndex, 24u);
}

// A veil must be exactly one colour over the whole canvas, or shading what lies below it by
// that colour would not give the picture blending it does.
TEST_F(UiDrawListTest, OnlyATranslucentSheetOfOneColourOverTheWholeCanvasIsAVeil) {
  // One change to a translucent sheet that starts out as a veil, and whether it still is one
  // afterwards.
  struct Case {
    const char* name;
    std::function<void(Image&)> change;
    bool veil;
  };
  // Each change breaks or keeps one condition. The tinted picture qualifies because the page of
  // "icon" is white throughout, so the tint is its colour everywhere.
  const std::vector<Case> cases = {
      {"a plain sheet", [](Image&) {}, true},
      {"a white picture tinted",
       [](Image& i) { i.sprite = std::make_shared<const Sprite>("icon"); }, true},
      {"a missing picture", [](Image& i) { i.sprite = std::make_shared<const Sprite>("nil"); },
       false},
      {"opaque", [](Image& i) { i.color.w = 1; }, false},
      {"a hair short of the edge, within rounding",
       [](Image& i) {
         // The sheet ends 0.4 units short and still counts as covering the canvas; the next case,
         // a full unit short, doesn't.
         i.rectTransform()->sizeDelta = {1079.6f, 1920};
       },
       true},
      {"a unit short of the edge",
       [](Image& i) {
         i.rectTransform()->sizeDelta = {1079, 1920};
       },
       false},
      {"turned",
       [](Image& i) {
         // Large enough to cover the whole canvas even when turned, so it is the turn that rules
         // it out and not a gap at a corner.
         i.rectTransform()->sizeDelta = {3000, 3000};
         i.rectTransform()->anchoredPosition = {-1000, -600};
         i.transform().SetLocalRotation(glm::angleAxis(0.1f, glm::vec3(0, 0, 1)));
       },
       false},
      {"filled", [](Image& i) { i.type = Image::Type::Filled; }, false},
      {"opaque but faded by its group",
       [](Image& i) {
         // Alpha 1 times the group's 0.5 gives the same result as the plain sheet's own 0.5, so
         // the colour expected below fits this case too.
         i.color.w = 1;
         i.gameObject().AddComponent<CanvasGroup>().alpha = 0.5f;
       },
       true},
      {"inside a mask",
       [](Image& i) { i.gameObject().AddComponent<Mask>().showMaskGraphic = true; }, false},
      {"on a world canvas",
       [](Image& i) {
         i.transform().parent()->gameObject().GetComponent<Canvas>()->renderMode =
             Canvas::RenderMode::WorldSpace;
       },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject& canvas = NewCanvas();
    AddImage(canvas, "below", {0, 0}, {10, 10});
    // Lies between two plain images, so a veil must be the second of three commands.
    Image& sheet = AddImage(canvas, "sheet", {0, 0}, {1080, 1920});
    sheet.color = {0.2f, 0.4f, 0.6f, 0.5f};
    AddImage(canvas, "above", {0, 0}, {10, 10});
    c.change(sheet);
    const UiDrawList list = Build(canvas);
    ASSERT_EQ(list.veils.size(), c.veil ? 1u : 0u);
    if (c.veil) {
      // Plain draws would share one command; the veil keeps its own.
      ASSERT_EQ(list.commands.size(), 3u);
      EXPECT_EQ(list.veils[0].command, 1u);
      EXPECT_EQ(list.commands[1].indexCount, 6u);
      // The sheet's colour times its alpha of 0.5. The tolerance is one step of an 8-bit channel.
      const glm::vec4 want(0.1f, 0.2f, 0.3f, 0.5f);
      for (int k = 0; k < 4; ++k) EXPECT_NEAR(list.veils[0].color[k], want[k], 1 / 255.0f) << k;
    }
    // Destroying is deferred, so it is flushed here to start the next case without this canvas.
    world.Destroy(canvas);
    world.FlushDestroys();
  }
}

// What an image paints fully is noted so that what lies under it may be left out; anything
// less than sure paint is no occluder.
TEST_F(UiDrawListTest, AnImageNotesThePartItPaintsFullyAsAnOccluder) {
  // A second page: "rim" (40 x 40, a 10 border see-through, opaque inside) and "soft" (half
  // see-through everywhere).
  AtlasPage page;
  page.width = page.height = 64;
  // Starts fully white and opaque, four bytes a pixel. The loop below changes alpha bytes only.
  page.pixels.assign(64 * 64 * 4, 255);
  for (int y = 0; y < 40; ++y) {
    for (int x = 0; x < 56; ++x) {
      // The outer 10 pixels of the 40 x 40 square, which leaves the inside from 10 to 29 opaque.
      const bool rim = x < 40 && (x < 10 || x >= 30 || y < 10 || y >= 30);
      const bool soft = x >= 40 && y < 16;
      // Alpha is the fourth byte of a pixel, hence the + 3. It becomes 0 in the rim and 128 in the
      // soft square.
      if (rim || soft) page.pixels[(static_cast<size_t>(y) * 64 + x) * 4 + 3] = rim ? 0 : 128;
    }
  }
  art->AddPicturePage(std::move(page));
  // The leading 1 is the page just added, since TestArt's own page is 0. The border of 10 matches
  // the see-through rim, so slicing separates it from the opaque middle.
  art->AddPicture("rim", {1, 0, 0, 40, 40, glm::vec4(10)});
  art->AddPicture("soft", {1, 40, 0, 16, 16, glm::vec4(0)});

  const UiRect whole{{100, 100}, {500, 300}};
  struct Case {
    const char* name;
    const char* picture;
    float alpha;
    std::optional<UiRect> painted;
  };
  // The sliced picture keeps its 10 border at any size, so what it surely paints is the whole
  // rectangle less 10 on each side. The two alphas lie on either side of the limit: 0.8 still
  // counts, 0.7 doesn't.
  const std::vector<Case> cases = {
      {"plain colour", nullptr, 1, whole},
      {"an opaque picture", "icon", 1, whole},
      {"a sliced picture opaque inside", "rim", 1, UiRect{{110, 110}, {490, 290}}},
      {"a see-through picture", "soft", 1, std::nullopt},
      {"nearly opaque", nullptr, 0.8f, whole},
      {"too see-through", nullptr, 0.7f, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject& canvas = NewCanvas();
    // An occluder of its own, so the image under test is the second one and an index that is
    // wrongly left at zero can show.
    AddImage(canvas, "first", {0, 0}, {10, 10}, "icon");
    Image& image = AddImage(canvas, "image", whole.min, whole.size(), c.picture);
    image.color.w = c.alpha;
    const UiDrawList list = Build(canvas);
    ASSERT_EQ(list.occluders.size(), 1u + (c.painted ? 1 : 0)) << "the first icon is one";
    if (c.painted) {
      const UiOccluder& occluder = list.occluders[1];
      EXPECT_EQ(occluder.rect, *c.painted);
      // The occluder names the command that paints it, here the last. The icon case shares that
      // command with the first image.
      EXPECT_EQ(occluder.command, list.commands.size() - 1);
      // Keeps how much still shines through: alpha 0.8 leaves 0.2.
      EXPECT_NEAR(occluder.seeThrough, 1 - c.alpha, 1e-6f);
    }
    world.Destroy(canvas);
    world.FlushDestroys();
  }

  // Neither turned, nor inside a mask.
  GameObject& canvas = NewCanvas();
  AddImage(canvas, "turned", whole.min, whole.size())
      .transform()
      .SetLocalRotation(glm::angleAxis(0.1f, glm::vec3(0, 0, 1)));
  Image& mask = AddImage(canvas, "mask", whole.min, whole.size());
  mask.gameObject().AddComponent<Mask>();
  AddImage(mask.gameObject(), "masked", {0, 0}, {50, 50});
  // Covers three images: the turned one, the mask's own and the one inside it.
  EXPECT_TRUE(Build(canvas).occluders.empty());
}

TEST_F(UiDrawListTest, CanvasGroupAlphasMultiplyDownTheTree) {
  GameObject& canvas = NewCanvas();
  RectTransform& outer = Element(canvas, "outer", {0, 0}, {500, 500});
  outer.gameObject().AddComponent<CanvasGroup>().alpha = .5f;
  RectTransform& inner = Element(outer.gameObject(), "inner", {0, 0}, {500, 500});
  auto& innerGroup = inner.gameObject().AddComponent<CanvasGroup>();
  innerGroup.alpha = .5f;
  AddImage(inner.gameObject(), "image", {0, 0}, {10, 10}).color = {1, 1, 1, 1};
  UiDrawList list = Build(canvas);
  ASSERT_EQ(list.vertices.size(), 4u);
  // .5 times .5 is .25, or 64 of 255. All four channels are equal because white is premultiplied.
  EXPECT_EQ(list.vertices[0].color, glm::u8vec4(64, 64, 64, 64));

  innerGroup.alpha = 0;
  // At alpha 0 the image is left out altogether, not drawn invisibly.
  EXPECT_TRUE(Build(canvas).commands.empty());
}

// A command as the stencil sees it.
struct Step {
  Stencil stencil;
  // The number of masks around the command. A push carries the depth before it opens its level,
  // and the matching pop carries the same number.
  int depth;
  // Lets EXPECT_EQ compare whole vectors of steps.
  friend bool operator==(const Step&, const Step&) = default;
};

TEST_F(UiDrawListTest, NestedMasksOpenAndCloseStencilLevelsAroundTheirSubtrees) {
  GameObject& canvas = NewCanvas();
  Image& outer = AddImage(canvas, "outer mask", {0, 0}, {400, 400});
  outer.gameObject().AddComponent<Mask>();
  AddImage(outer.gameObject(), "in outer", {0, 0}, {50, 50}, "icon");
  Image& inner = AddImage(outer.gameObject(), "inner mask", {100, 100}, {100, 100}, "icon");
  auto& innerMask = inner.gameObject().AddComponent<Mask>();
  AddImage(inner.gameObject(), "in inner", {0, 0}, {50, 50});
  AddImage(canvas, "after", {0, 0}, {50, 50});

  auto steps = [](const UiDrawList& list) {
    std::vector<Step> found;
    for (const UiDrawCommand& c : list.commands) found.push_back({c.stencil, c.maskDepth});
    return found;
  };
  UiDrawList list = Build(canvas);
  // The outer push at depth 0 opens level 1, where its child draws, and the inner push at depth 1
  // opens level 2. Pops come in reverse order, and the last image is back at depth 0. The masks'
  // own pictures don't appear as draws, since their graphics aren't shown.
  EXPECT_EQ(steps(list), (std::vector<Step>{{Stencil::PushMask, 0},
                                            {Stencil::Draw, 1},
                                            {Stencil::PushMask, 1},
                                            {Stencil::Draw, 2},
                                            {Stencil::PopMask, 1},
                                            {Stencil::PopMask, 0},
                                            {Stencil::Draw, 0}}));
  // A mask closes with the shape it opened with.
  EXPECT_EQ(list.commands[2].texture, Texture::Picture);
  EXPECT_EQ(list.commands[4].texture, Texture::Picture);
  EXPECT_FLOAT_EQ(Area(list, 0, 1), 400 * 400);
  // The sixth command is the outer mask's pop. It must cover the same area as the push, or part of
  // the stencil would stay marked.
  EXPECT_FLOAT_EQ(Area(list, 5, 6), 400 * 400);

  // Shown, the mask graphic draws inside its own level.
  innerMask.showMaskGraphic = true;
  list = Build(canvas);
  // The seven commands from before plus the inner mask's own picture. It is drawn right after its
  // push, at the new depth, so it lies below the mask's children.
  ASSERT_EQ(list.commands.size(), 8u);
  EXPECT_EQ(list.commands[3].stencil, Stencil::Draw);
  EXPECT_EQ(list.commands[3].maskDepth, 2);
  EXPECT_EQ(list.commands[3].texture, Texture::Picture);
  EXPECT_FLOAT_EQ(Area(list, 3, 4), 100 * 100);
}

struct FillCase {
  const char* name;
  Image::FillMethod method;
  // The side the fill starts from. In the cases used here, horizontal 0 is left and 1 right,
  // vertical 0 is bottom, and radial 0 is bottom, 1 right and 2 top.
  int origin;
  float amount;
  // The part of the rectangle's area that should be left, 1 being all of it.
  float coveredShare;
  UiRect bounds;  // of the covered part, for the straight fills
};

TEST_F(UiDrawListTest, FillAmountsCutTheImage) {
  using Method = Image::FillMethod;
  // Twice as wide as high on purpose. Radial amounts are shares of the area, as if the sweep ran
  // over a square that is then stretched: an eighth from the right reaches exactly to a corner and
  // covers 2500 of 20000. A true 45 degree sweep in this shape would cover 3750.
  const UiRect whole{{100, 100}, {300, 200}};
  const FillCase cases[] = {
      {"horizontal half from the left", Method::Horizontal, 0, .5f, .5f, {{100, 100}, {200, 200}}},
      {"horizontal half from the right", Method::Horizontal, 1, .5f, .5f, {{200, 100}, {300, 200}}},
      {"vertical quarter from the bottom",
       Method::Vertical,
       0,
       .25f,
       .25f,
       {{100, 100}, {300, 125}}},
      {"radial quarter", Method::Radial360, 0, .25f, .25f, {}},
      {"radial three quarters from the top", Method::Radial360, 2, .75f, .75f, {}},
      {"radial an eighth from the right", Method::Radial360, 1, .125f, .125f, {}},
      {"radial full", Method::Radial360, 0, 1, 1, {}},
  };
  for (const FillCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The direction must change neither the covered area nor the straight fills' bounds.
    for (const bool clockwise : {true, false}) {
      GameObject& canvas = NewCanvas();
      Image& image = AddImage(canvas, "bar", whole.min, whole.size(), "icon");
      image.type = Image::Type::Filled;
      image.fillMethod = c.method;
      image.fillOrigin = c.origin;
      image.fillClockwise = clockwise;
      image.SetFillAmount(c.amount);
      const UiDrawList list = Build(canvas);
      EXPECT_NEAR(Area(list), c.coveredShare * 200 * 100, 1);
      // The radial cases give no bounds, so for them the area alone is checked.
      if (c.method != Method::Radial360) {
        EXPECT_EQ(Bounds(list), c.bounds);
      }
      canvas.SetActive(false);
    }
  }
}

TEST_F(UiDrawListTest, ARadialQuarterFromTheBottomSweepsTheBottomLeftClockwise) {
  GameObject& canvas = NewCanvas();
  Image& image = AddImage(canvas, "clock", {0, 0}, {100, 100}, "icon");
  image.type = Image::Type::Filled;
  image.fillMethod = Image::FillMethod::Radial360;
  image.SetFillAmount(.25f);
  // Clockwise from the middle of the bottom edge leads to the left, so a quarter is the bottom
  // left square. The other direction gives the bottom right one.
  EXPECT_EQ(Bounds(Build(canvas)), (UiRect{{0, 0}, {50, 50}}));
  image.fillClockwise = false;
  EXPECT_EQ(Bounds(Build(canvas)), (UiRect{{50, 0}, {100, 50}}));
}

TEST_F(UiDrawListTest, APictureWithABorderIsSlicedAtAnySize) {
  GameObject& canvas = NewCanvas();
  Image& panel = AddImage(canvas, "panel", {0, 0}, {300, 200}, "panel");
  UiDrawList list = Build(canvas);
  // Three columns by three rows, a quad for each part.
  EXPECT_EQ(list.vertices.size(), 9u * 4);
  // The bottom-left corner keeps its 20 x 20 and the picture's 20 pixels (of 256).
  EXPECT_EQ(list.vertices[2].position, glm::vec2(20, 20));
  // The picture starts at x 64 of the page, and its bottom is at row 100 because rows count
  // downwards. Twenty pixels in and up is therefore (84, 80).
  EXPECT_EQ(list.vertices[2].uv, glm::vec2(64.0f + 20, 100 - 20) / 256.0f);
  EXPECT_FLOAT_EQ(Area(list), 300 * 200);

  // Smaller than its borders: the corners shrink to share the room; nothing is left between.
  panel.rectTransform()->sizeDelta = {30, 30};
  list = Build(canvas);
  // Borders of 20 + 20 don't fit in 30, so each shrinks to 15. The middle column and row have no
  // width left, and four corners remain.
  EXPECT_EQ(list.vertices.size(), 4u * 4);
  EXPECT_EQ(Bounds(list), (UiRect{{0, 0}, {30, 30}}));

  // A bordered bar filled halfway keeps its round ends: sliced in the filled part.
  panel.rectTransform()->sizeDelta = {300, 60};
  panel.type = Image::Type::Filled;
  panel.SetFillAmount(.5f);
  list = Build(canvas);
  // The filled half is sliced as an image of its own, 150 wide, so all nine parts are there again.
  EXPECT_EQ(list.vertices.size(), 9u * 4);
  EXPECT_EQ(Bounds(list), (UiRect{{0, 0}, {150, 60}}));
  // The last quad's top right corner shows the picture's own top right, (64 + 100, 0). Cutting the
  // full-width slices at the halfway point would show a pixel from the middle there.
  EXPECT_EQ(list.vertices[list.vertices.size() - 2].uv, glm::vec2(164, 0) / 256.0f);
}

TEST_F(UiDrawListTest, AnImageWithoutASpriteIsItsColourAndAMissingPictureAMagentaBox) {
  GameObject& canvas = NewCanvas();
  AddImage(canvas, "plain", {0, 0}, {10, 10}).color = {0, 0, 1, 1};
  AddImage(canvas, "lost", {20, 0}, {30, 30}, "no_such_picture");
  UiDrawList list = Build(canvas);
  // The magenta box has no texture either, so it joins the plain image's command; its vertices
  // start at the fifth.
  ASSERT_EQ(list.commands.size(), 1u);
  EXPECT_EQ(list.commands[0].texture, Texture::None);
  EXPECT_EQ(list.vertices[0].color, glm::u8vec4(0, 0, 255, 255));
  EXPECT_EQ(list.vertices[4].color, glm::u8vec4(255, 0, 255, 255));
  EXPECT_FLOAT_EQ(Area(list), 10 * 10 + 30 * 30);
  // A second build with the same builder must not log the missing picture again.
  Build(canvas);
  ASSERT_EQ(logged.size(), 1u);
  EXPECT_NE(logged[0].find("no_such_picture"), std::string::npos);
}

TEST_F(UiDrawListTest, AHeldButtonShrinksAndDarkensAndADisabledOneGreys) {
  GameObject& canvas = NewCanvas();
  GameObject& object = AddImage(canvas, "button", {440, 910}, {200, 100}, "icon").gameObject();
  // Covers the button exactly, so its corners show whether children follow the pressed look.
  AddImage(object, "label", {0, 0}, {200, 100});
  auto& button = object.AddComponent<Button>();
  EXPECT_EQ(Bounds(Build(canvas)), (UiRect{{440, 910}, {640, 1010}}));

  button.SetPressed(true);
  const UiDrawList pressed = Build(canvas);
  const UiRect box = Bounds(pressed);
  // Held, the button is drawn at 0.92 of its size: half of 200 becomes 92 and half of 100 becomes
  // 46. It shrinks about its centre (540, 960), although its pivot is the bottom left corner.
  EXPECT_NEAR(box.min.x, 540 - 92, 1e-3f);
  EXPECT_NEAR(box.max.y, 960 + 46, 1e-3f);
  // The label on it goes with it.
  EXPECT_NEAR(pressed.vertices[6].position.x, 540 + 92, 1e-3f);
  // White at nine tenths is 229.5, which rounds to 230. The label, from the fifth vertex on,
  // darkens as well.
  EXPECT_EQ(pressed.vertices[0].color, glm::u8vec4(230, 230, 230, 255));
  EXPECT_EQ(pressed.vertices[4].color, glm::u8vec4(230, 230, 230, 255));

  // Not interactable: grey, and its "_grey" picture when the atlas has one.
  button.interactable = false;
  object.GetComponent<Image>()->color = {1, 0, 0, 1};
  UiDrawList grey = Build(canvas);
  // Back at full size although the pressed state was never taken back: a button that can't be used
  // isn't shown as held.
  EXPECT_EQ(Bounds(grey), (UiRect{{440, 910}, {640, 1010}}));
  // The image was set to pure red, so equal red and green show that the greying took place.
  EXPECT_EQ(grey.vertices[0].color.x, grey.vertices[0].color.y);
  art->AddPicture("icon_grey", {0, 128, 128, 64, 32, glm::vec4(0)});
  grey = Build(canvas);
  // The picture just added is found by its name on the next build. Its bottom left is (128, 128 +
  // 32) in the page, and the image keeps its own red because the picture replaces the greying.
  EXPECT_EQ(grey.vertices[0].uv, glm::vec2(128, 160) / 256.0f);
  EXPECT_EQ(grey.vertices[0].color, glm::u8vec4(255, 0, 0, 255));
}

class UiTextDrawTest : public UiDrawListTest {
 protected:
  Text& AddText(GameObject& canvas, const std::string& content, int fontSize = 32) {
    GameObject& object = Element(canvas, "text", {0, 0}, {400, 100}).gameObject();
    Text& text = object.AddComponent<Text>();
    text.text = content;
    text.fontSize = fontSize;
    // Puts the first glyph at x 0 and the line at the bottom of the box, so glyph positions follow
    // from the font's metrics alone.
    text.alignment = Alignment::LowerLeft;
    return text;
  }
};

TEST_F(UiTextDrawTest, GlyphsAreFontQuadsInTheirRunsColours) {
  GameObject& canvas = NewCanvas();
  Text& text = AddText(canvas, "A<color=#FF0000>B</color>");
  text.color = {1, 1, 1, .5f};
  const UiDrawList list = Build(canvas);
  ASSERT_EQ(list.commands.size(), 1u);
  EXPECT_EQ(list.commands[0].texture, Texture::Font);
  // Two quads: the tags colour the text but are not drawn.
  ASSERT_EQ(list.vertices.size(), 8u);
  // On the baseline 8 above the bottom: 'A' at 0..20, 'B' at 20..40.
  EXPECT_EQ(list.vertices[0].position, glm::vec2(0, 8));
  // The baseline is at the font's descent of 8, and the letters are 24 high, so they end at 32.
  EXPECT_EQ(list.vertices[6].position, glm::vec2(40, 32));
  EXPECT_EQ(list.vertices[0].color, glm::u8vec4(128, 128, 128, 128));
  // The tag replaces the colour but keeps the text's alpha of .5, so full red comes out as 128.
  EXPECT_EQ(list.vertices[4].color, glm::u8vec4(128, 0, 0, 128));
  EXPECT_EQ(list.vertices[0].outlineWidth, 0);
  EXPECT_GT(list.vertices[0].smoothing, 0);
  EXPECT_LT(list.vertices[0].smoothing, 0.5f);
}

TEST_F(UiTextDrawTest, AShadowCopyComesFirstAndTheOutlineIsInDistanceUnits) {
  GameObject& canvas = NewCanvas();
  Text& text = AddText(canvas, "A", 64);
  text.shadowOffset = {0, -3};
  text.shadowColor = {0, 0, 0, .5f};
  text.outlineWidth = 5;
  text.outlineColor = {0, 0, 1, 1};
  const UiDrawList list = Build(canvas);
  ASSERT_EQ(list.vertices.size(), 8u);
  // The shadow's quad is first in the list and so lies beneath the letter. Its offset stays 3
  // units although the text is drawn at twice the font's size.
  EXPECT_EQ(list.vertices[4].position - list.vertices[0].position, glm::vec2(0, 3));
  EXPECT_EQ(list.vertices[0].color, glm::u8vec4(0, 0, 0, 128));
  EXPECT_EQ(list.vertices[4].color, glm::u8vec4(255, 255, 255, 255));
  EXPECT_EQ(list.vertices[4].outlineColor, glm::u8vec4(0, 0, 255, 255));
  // 5 reference pixels at scale 2 over a spread of 4: 5 / 8 * 0.5.
  EXPECT_FLOAT_EQ(list.vertices[4].outlineWidth, 5.0f / 8 * 0.5f);
  // Smaller text, sharper in the page: a wider edge.
  Text& small = AddText(canvas, "A", 16);
  // The small text was added last, so the last vertex of the new build is its own.
  EXPECT_GT(Build(canvas).vertices.back().smoothing, list.vertices[4].smoothing);
  small.outlineWidth = 40;
  // By the same formula 40 at scale .5 would give 10, far beyond what the distance field holds, so
  // the width is kept below half.
  EXPECT_LT(Build(canvas).vertices.back().outlineWidth, 0.5f);
}

TEST_F(UiTextDrawTest, AMissingGlyphIsDrawnAsABoxAndLoggedOnce) {
  GameObject& canvas = NewCanvas();
  // The test font has no glyph for this character. It appears twice to show that repeats within
  // one text are also logged once.
  AddText(canvas, "A\u2603\u2603");
  const UiDrawList list = Build(canvas);
  // 'A', then two hollow boxes of four strokes each, plain colour.
  ASSERT_EQ(list.commands.size(), 2u);
  EXPECT_EQ(list.commands[1].texture, Texture::None);
  // Two boxes of four strokes, six indices each: 48.
  EXPECT_EQ(list.commands[1].indexCount, 2u * 4 * 6);
  const float boxArea = Area(list, 1, 2) / 2;
  EXPECT_GT(boxArea, 0);
  // A filled box of the full 32 x 32 would have 1024; less than half of that means strokes round
  // an empty middle.
  EXPECT_LT(boxArea, 32 * 32 / 2);  // hollow
  Build(canvas);
  ASSERT_EQ(logged.size(), 1u);
  EXPECT_NE(logged[0].find("U+2603"), std::string::npos);
}

}  // namespace
}  // namespace engine::testing
