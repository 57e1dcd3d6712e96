/*
 * Bakes the game's pictures into atlas pages and reads the result back from disk, checking the
 * decoded pixels against the pictures.json index. The PictureBakeTest cases share one bake: suite
 * setup decodes each page and turns each index entry into a Region, whose page number is a
 * position in the list of decoded pages. The remaining tests bake tiny catalogs into folders of
 * their own, or hand sizes straight to the packer, so they do not depend on that bake.
 */
#include <gtest/gtest.h>

#include <stb/stb_image.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/storage/temp_folder.h"
#include "game/art/bake/bakers.h"
#include "game/art/bake/pictures/atlas_packer.h"
#include "game/art/bake/pictures/picture_atlas_baker.h"
#include "game/art/bake/pictures/picture_catalog.h"
#include "game/art/picture_names.h"

namespace game::art {
namespace {

namespace fs = std::filesystem;

struct Page {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;

  // Rows follow each other without gaps, four bytes a pixel: on a page 64 wide, At(3, 2) points at
  // byte (2 * 64 + 3) * 4 = 524. Nothing is bounds-checked, so callers must know the pixel lies on
  // the page.
  const uint8_t* At(int x, int y) const {
    return rgba.data() + (static_cast<size_t>(y) * width + x) * 4;
  }
};

Page LoadPage(const fs::path& file) {
  Page page;
  int stored = 0;
  // The last argument makes stb deliver four channels whatever the file holds; `stored` only
  // receives the file's own count.
  stbi_uc* pixels = stbi_load(file.string().c_str(), &page.width, &page.height, &stored, 4);
  if (!pixels) return page;
  page.rgba.assign(pixels, pixels + static_cast<size_t>(page.width) * page.height * 4);
  stbi_image_free(pixels);
  return page;
}

struct Region {
  std::string name;
  int page = 0, x = 0, y = 0, w = 0, h = 0;
  // Left, bottom, right, top, in pixels; empty when the index gives the picture no border.
  std::vector<int> border;
};

// The game's own bake, once for the suite: it is the slow part.
class PictureBakeTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    folder_ = new engine::TempFolder("picture_bake");
    std::string error;
    baked_ = BakePictures(folder_->path(), &error);
    error_ = error;
    if (!baked_) return;
    std::ifstream in(folder_->path() / "pictures.json");
    const nlohmann::json index = nlohmann::json::parse(in, nullptr, false);
    // Pages are loaded in index order because each picture refers to its page by position.
    for (const auto& file : index["pages"]) {
      pages_.push_back(LoadPage(folder_->path() / file.get<std::string>()));
    }
    for (const auto& [name, entry] : index["pictures"].items()) {
      regions_.push_back({name, entry["page"], entry["x"], entry["y"], entry["w"], entry["h"],
                          entry.value("border", std::vector<int>{})});
    }
  }
  static void TearDownTestSuite() {
    delete folder_;
    pages_.clear();
    regions_.clear();
  }
  // A fatal failure here skips the test body, so after a failed bake each test reports the bake's
  // error instead of passing over empty lists.
  void SetUp() override { ASSERT_TRUE(baked_) << error_; }

  static inline engine::TempFolder* folder_ = nullptr;
  static inline bool baked_ = false;
  static inline std::string error_;
  static inline std::vector<Page> pages_;
  static inline std::vector<Region> regions_;
};

TEST_F(PictureBakeTest, EveryRequiredPictureIsOnItsPageAndVisible) {
  std::set<std::string> baked;
  for (const Region& region : regions_) {
    baked.insert(region.name);
    // The cast turns a negative page into a huge number, so this one comparison rejects both ends
    // of the range.
    ASSERT_LT(static_cast<size_t>(region.page), pages_.size()) << region.name;
    const Page& page = pages_[static_cast<size_t>(region.page)];
    // Must hold before the pixel loop, since Page::At does not check its arguments.
    ASSERT_TRUE(region.x >= 0 && region.y >= 0 && region.w > 0 && region.h > 0 &&
                region.x + region.w <= page.width && region.y + region.h <= page.height)
        << region.name << " lies outside its page";
    int covered = 0;
    bool premultiplied = true;
    for (int y = region.y; y < region.y + region.h; ++y) {
      for (int x = region.x; x < region.x + region.w; ++x) {
        const uint8_t* p = page.At(x, y);
        covered += p[3] > 0;
        // With premultiplied alpha no colour byte may exceed the alpha byte: 128, 128, 128, 128 is
        // half-transparent white, while 255 over alpha 128 fails.
        premultiplied = premultiplied && p[0] <= p[3] && p[1] <= p[3] && p[2] <= p[3];
      }
    }
    EXPECT_GT(covered, 0) << region.name << " is fully transparent";
    EXPECT_TRUE(premultiplied) << region.name << " has colour above its alpha";
  }
  // Checked in one direction only: pictures baked beyond the required names are allowed.
  for (const std::string& name : RequiredPictureNames()) {
    EXPECT_TRUE(baked.count(name)) << name << " is missing from pictures.json";
  }
}

TEST_F(PictureBakeTest, PicturesKeepTheirPaddingApart) {
  for (size_t i = 0; i < regions_.size(); ++i) {
    for (size_t j = i + 1; j < regions_.size(); ++j) {
      const Region& a = regions_[i];
      const Region& b = regions_[j];
      if (a.page != b.page) continue;
      // Two pixels of gap along either axis are enough. A picture at x = 2 and 28 wide ends at 30,
      // so its right-hand neighbour must start at 32 or later.
      const bool apart = a.x + a.w + 2 <= b.x || b.x + b.w + 2 <= a.x || a.y + a.h + 2 <= b.y ||
                         b.y + b.h + 2 <= a.y;
      EXPECT_TRUE(apart) << a.name << " and " << b.name << " touch";
    }
  }
}

TEST_F(PictureBakeTest, SlicedPicturesHaveBordersThatFit) {
  int sliced = 0;
  for (const Region& region : regions_) {
    if (region.border.empty()) continue;
    ++sliced;
    ASSERT_EQ(region.border.size(), 4u) << region.name;
    const int left = region.border[0], bottom = region.border[1];
    const int right = region.border[2], top = region.border[3];
    EXPECT_TRUE(std::min({left, bottom, right, top}) >= 0) << region.name;
    // Strict for columns but not for rows: borders of 5 and 5 fail on a width of 10, yet pass on a
    // height of 10.
    EXPECT_LT(left + right, region.w) << region.name << ": no middle column to stretch";
    EXPECT_LE(top + bottom, region.h) << region.name;
  }
  // Panels, buttons and tracks are sliced so their corners survive any size.
  EXPECT_GE(sliced, 20);
}

TEST(PictureAtlasBakerTest, ANameNoGeneratorDrawsFailsTheBake) {
  engine::TempFolder folder("picture_missing");
  PictureCatalog catalog;
  catalog.Add("dot", Whole(4, 4, [](cairo_t* cr, double, double) { cairo_paint(cr); }));
  std::string error;
  // One undrawable name fails the whole bake, although "dot" can be drawn, and no index is left
  // behind.
  EXPECT_FALSE(BakePictureAtlas(folder.path(), {"dot", "startBtn"}, catalog, &error));
  EXPECT_EQ(error, "picture startBtn: no generator draws it");
  EXPECT_FALSE(fs::exists(folder.path() / "pictures.json"));
}

TEST(PictureAtlasBakerTest, AGreyFormIsDesaturated) {
  engine::TempFolder folder("picture_grey");
  PictureCatalog catalog;
  const auto red = [](cairo_t* cr, double, double) {
    cairo_set_source_rgb(cr, 1, 0, 0);
    cairo_paint(cr);
  };
  catalog.Add("red", Whole(4, 4, red));
  catalog.Add("grey", Greyed(Whole(4, 4, red)));
  std::string error;
  ASSERT_TRUE(BakePictureAtlas(folder.path(), {"red", "grey"}, catalog, &error)) << error;
  std::ifstream in(folder.path() / "pictures.json");
  const nlohmann::json index = nlohmann::json::parse(in);
  const Page page = LoadPage(folder.path() / "pictures_0.png");
  const auto pixel = [&](const char* name) {
    const auto& entry = index["pictures"][name];
    // One pixel in from the corner, still inside the 4 x 4 picture. The pointer refers to the
    // page's own buffer.
    return page.At(entry["x"].get<int>() + 1, entry["y"].get<int>() + 1);
  };
  EXPECT_EQ(pixel("red")[0], 255);
  EXPECT_EQ(pixel("red")[1], 0);
  const uint8_t* grey = pixel("grey");
  EXPECT_EQ(grey[0], grey[1]);
  EXPECT_EQ(grey[1], grey[2]);
  // Equal channels alone would also accept black.
  EXPECT_GT(grey[0], 0);
}

TEST(AtlasPackerTest, FillsAPageThenOpensTheNextAsSmallAsItsPictures) {
  const AtlasPacker packer(64, 2);
  // Each 28 x 28 picture takes 32 x 32 with padding: four fill a page, the fifth opens another.
  const std::vector<AtlasPacker::Size> sizes(5, {28, 28});
  const auto places = packer.Pack(sizes);
  ASSERT_TRUE(places.has_value());
  std::vector<int> perPage(2, 0);
  for (const AtlasPacker::Place& place : *places) {
    // Fatal, because the page number indexes the two counters next.
    ASSERT_LT(place.page, 2);
    ++perPage[static_cast<size_t>(place.page)];
    EXPECT_GE(place.x, 2);
    EXPECT_GE(place.y, 2);
  }
  EXPECT_EQ(perPage[0], 4);
  EXPECT_EQ(perPage[1], 1);
  const std::vector<AtlasPacker::Size> pages = packer.PageSizes(sizes, *places);
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_EQ(pages[0].width, 64);
  EXPECT_EQ(pages[0].height, 64);
  // The last page is not left as wide as a full one.
  EXPECT_EQ(pages[1].width, 32);
  EXPECT_EQ(pages[1].height, 32);
}

TEST(AtlasPackerTest, RefusesAPictureLargerThanAPage) {
  const AtlasPacker packer(64, 2);
  // 61 plus 2 of padding on both sides is 65, over the 64 page. One such picture refuses the whole
  // set, even though the 10 x 10 fits.
  EXPECT_FALSE(packer.Pack({{10, 10}, {61, 8}}).has_value());
  // A picture without width is refused too.
  EXPECT_FALSE(packer.Pack({{0, 10}}).has_value());
}

}  // namespace
}  // namespace game::art
