#include <gtest/gtest.h>
#include <stb/stb_image_write.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/render/baked_art.h"
#include "engine/render/gl/gl_renderer.h"
#include "engine/scene/world.h"
#include "engine/storage/temp_folder.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "tests/engine/render/gl/gl_window_fixture.h"

// The window hands each atlas page's pixels back as soon as the GPU holds the page, so the art
// never lies in memory twice whole; the pictures still draw, and still count as opaque.
namespace engine::testing {
namespace {

// Two pages of one colour each: opaque green, then half-transparent grey.
std::shared_ptr<BakedArt> TwoPageArt() {
  auto art = std::make_shared<BakedArt>();
  for (const glm::u8vec4 texel : {glm::u8vec4(0, 255, 0, 255), glm::u8vec4(64, 64, 64, 128)}) {
    AtlasPage page;
    page.width = page.height = 8;
    for (int i = 0; i < 64; ++i)
      page.pixels.insert(page.pixels.end(), {texel.x, texel.y, texel.z, texel.w});
    art->AddPicturePage(std::move(page));
  }
  art->AddPicture("green", {0, 0, 0, 8, 8, glm::vec4(0)});
  art->AddPicture("grey", {1, 0, 0, 8, 8, glm::vec4(0)});
  return art;
}

using GlPageUploadTest = GlWindowTest;

TEST_F(GlPageUploadTest, EachPageIsHandedBackOnceOnTheGpuAndItsPicturesStillDrawAndKeepTheirLook) {
  std::shared_ptr<BakedArt> art = TwoPageArt();
  // Whether the other page still had its pixels when each one came back: one page at a time.
  std::vector<int> uploaded;
  std::vector<bool> otherStillHeld;
  std::string error;
  std::unique_ptr<GlRenderer> renderer = GlRenderer::Create(art, &error, [&](int page) {
    uploaded.push_back(page);
    otherStillHeld.push_back(!art->picturePages()[1 - page].pixels.empty());
    art->ReleasePagePixels(page);
  });
  ASSERT_NE(renderer, nullptr) << error;
  EXPECT_EQ(uploaded, (std::vector<int>{0, 1}));
  EXPECT_EQ(otherStillHeld, (std::vector<bool>{true, false}));
  for (const AtlasPage& page : art->picturePages()) {
    EXPECT_TRUE(page.pixels.empty());
    EXPECT_EQ(page.width, 8);
  }
  EXPECT_TRUE(art->IsOpaque(*art->FindPicture("green")));
  EXPECT_FALSE(art->IsOpaque(*art->FindPicture("grey")));

  Engine engine;
  engine.SetScreenSize({kWidth, kHeight});
  GameObject& canvas = engine.world().CreateObject("canvas");
  canvas.AddComponent<Canvas>();
  GameObject& object = engine.world().CreateObject("image", &canvas.transform());
  auto& rect = object.AddComponent<RectTransform>();
  rect.anchorMin = rect.anchorMax = rect.pivot = {0, 0};
  rect.sizeDelta = {1080, 1920};
  object.AddComponent<Image>().sprite = std::make_shared<const Sprite>("green");
  renderer->Render(engine, {kWidth, kHeight}, {0, 0}, {kWidth, kHeight});
  const glm::ivec4 drawn = At(renderer->ReadPixels(), kWidth / 2, kHeight / 2);
  EXPECT_LT(drawn.x, 10);
  EXPECT_GT(drawn.y, 245);
  EXPECT_LT(drawn.z, 10);
}

// An 8 x 8 page of black and white texels in a checker, drawn over the whole game area: from
// the page halved, every texel is their mean grey; from the whole page, each is black or white.
TEST_F(GlPageUploadTest, ASmallGameAreaDrawsFromHalvedPagesAndALargeOneFromWholeOnes) {
  EXPECT_EQ(GlRenderer::PageHalvings({540, 960}), 1);
  EXPECT_EQ(GlRenderer::PageHalvings({600, 960}), 1);
  EXPECT_EQ(GlRenderer::PageHalvings({720, 1280}), 0);
  EXPECT_EQ(GlRenderer::PageHalvings({1080, 1920}), 0);
  EXPECT_EQ(GlRenderer::PageHalvings({0, 0}), 0);

  // The page's pixels go once it is on the GPU, as in the window: a larger game area reads them
  // again from the page's file.
  TempFolder folder;
  const std::filesystem::path file = folder.path() / "checker.png";
  AtlasPage page;
  page.width = page.height = 8;
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) {
      const uint8_t value = (x + y) % 2 ? 255 : 0;
      page.pixels.insert(page.pixels.end(), {value, value, value, 255});
    }
  }
  ASSERT_TRUE(stbi_write_png(file.string().c_str(), 8, 8, 4, page.pixels.data(), 8 * 4));
  auto art = std::make_shared<BakedArt>();
  art->AddPicturePage(std::move(page), file);
  art->AddPicture("checker", {0, 0, 0, 8, 8, glm::vec4(0)});
  std::string error;
  std::unique_ptr<GlRenderer> renderer = GlRenderer::Create(
      art, &error, [&](int released) { art->ReleasePagePixels(released); }, {kWidth, kHeight});
  ASSERT_NE(renderer, nullptr) << error;
  ASSERT_TRUE(art->picturePages()[0].pixels.empty());

  Engine engine;
  engine.SetScreenSize({kWidth, kHeight});
  GameObject& canvas = engine.world().CreateObject("canvas");
  canvas.AddComponent<Canvas>();
  GameObject& object = engine.world().CreateObject("image", &canvas.transform());
  auto& rect = object.AddComponent<RectTransform>();
  rect.anchorMin = {0, 0};
  rect.anchorMax = {1, 1};
  object.AddComponent<Image>().sprite = std::make_shared<const Sprite>("checker");
  // The darkest and lightest pixel along the row through the page's first row of texels (the
  // game area's origin is its bottom left, which the window shows whatever the area's size).
  const auto spread = [&](glm::ivec2 area) {
    const Screenshot shot = renderer->ReadPixels();
    const int row = shot.height - 1 - area.y / 16;
    int lowest = 255, highest = 0;
    for (int x = 0; x < kWidth; ++x) {
      lowest = std::min(lowest, At(shot, x, row).x);
      highest = std::max(highest, At(shot, x, row).x);
    }
    return highest - lowest;
  };
  renderer->Render(engine, {kWidth, kHeight}, {0, 0}, {kWidth, kHeight});
  EXPECT_LT(spread({kWidth, kHeight}), 40);
  // A game area as large as the reference, of which the window shows the bottom left corner.
  engine.SetScreenSize({1080, 1920});
  renderer->Render(engine, {kWidth, kHeight}, {0, 0}, {1080, 1920});
  EXPECT_GT(spread({1080, 1920}), 120);
}

}  // namespace
}  // namespace engine::testing
