/*
 * Bakes glyphs from small text files written on the spot, then reads back the PNG page and its
 * JSON metrics. One test follows a row of pixels through a known character to see that the page
 * holds distances and not plain coverage. The others feed broken bytes or a folder that does not
 * exist and check that the error says where the trouble is.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <stb/stb_image.h>
#include <nlohmann/json.hpp>

#include "engine/storage/temp_folder.h"
#include "game/art/bake/bakers.h"

namespace game::art {
namespace {

namespace fs = std::filesystem;

// One byte per pixel, row after row. At does no bounds check, so callers compare the glyph's box
// with the page first.
struct Page {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> pixels;

  int At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

// A folder of game texts and the art folder the bake writes into.
class GlyphBakeTest : public ::testing::Test {
 protected:
  void WriteText(const std::string& name, const std::string& content) {
    fs::create_directories(texts.path());
    // Binary mode keeps line ends as given, so the bytes on disk are the same on every platform.
    std::ofstream(texts / name, std::ios::binary) << content;
  }

  bool Bake(std::string* error) { return BakeGlyphs(art.path(), {texts.path()}, error); }

  nlohmann::json Metrics() const {
    std::ifstream in(art / "glyphs.json");
    return nlohmann::json::parse(in);
  }

  Page ReadPage() const {
    Page page;
    int channels = 0;
    // Asking for 0 channels keeps the file's own number, which gives the check for 1 its meaning.
    // The deleter is stb's own, as the pixels are stb's allocation.
    std::unique_ptr<stbi_uc, void (*)(void*)> pixels(
        stbi_load((art / "glyphs.png").string().c_str(), &page.width, &page.height, &channels, 0),
        stbi_image_free);
    EXPECT_TRUE(pixels) << "glyphs.png does not load";
    EXPECT_EQ(channels, 1);
    if (pixels) page.pixels.assign(pixels.get(), pixels.get() + page.width * page.height);
    return page;
  }

  engine::TempFolder texts{"dartdojo-texts"};
  engine::TempFolder art{"dartdojo-art"};
};

TEST_F(GlyphBakeTest, BakesTheCharactersOfTheTextsAsDistanceFields) {
  WriteText("labels.h", "// 中\nconst char* kTitle = \"王国，开始\";\n");
  WriteText("table.json", "{\"name\":\"中\"}\n");
  WriteText("skipped.txt", "龍");
  std::string error;
  ASSERT_TRUE(Bake(&error)) << error;
  const nlohmann::json metrics = Metrics();
  const nlohmann::json& glyphs = metrics["glyphs"];
  EXPECT_EQ(metrics["page"], "glyphs.png");
  EXPECT_EQ(metrics["pixelSize"], 48);
  EXPECT_EQ(metrics["spread"], 8);
  EXPECT_GT(metrics["ascent"].get<float>(), 0);
  EXPECT_LT(metrics["descent"].get<float>(), 0);

  // Keys are decimal code points: 20013 is 中 and 65292 the full-width comma. A, ~ and 0 (65, 126
  // and 48) stand in neither text and are baked all the same.
  for (const char* key : {"20013", "29579", "22269", "65292", "65", "126", "48"}) {
    ASSERT_TRUE(glyphs.contains(key)) << key;
    EXPECT_GT(glyphs[key]["w"].get<int>(), 0) << key;
    EXPECT_GT(glyphs[key]["adv"].get<float>(), 0) << key;
  }
  EXPECT_FALSE(glyphs.contains("40845")) << "龍 is only in a file that is not a text";
  EXPECT_FALSE(glyphs.contains("10")) << "a line break got a glyph";
  // A space moves the pen but has no pixels.
  const nlohmann::json& space = glyphs["32"];
  EXPECT_EQ(space["w"], 0);
  EXPECT_GT(space["adv"].get<float>(), 0);

  // 中's middle row crosses the box and the stem: the field is 0 at the padding, 128 on each
  // outline and climbs about 128 / spread a pixel across it, as a distance field does.
  const Page page = ReadPage();
  const nlohmann::json& middle = glyphs["20013"];
  const int x0 = middle["x"], y0 = middle["y"], w = middle["w"], h = middle["h"];
  ASSERT_LE(x0 + w, page.width);
  ASSERT_LE(y0 + h, page.height);
  const int row = y0 + h / 2;
  // One pixel step is 128 / 8 = 16, so the outermost columns may be about one step above 0.
  EXPECT_LE(page.At(x0, row), 16);
  EXPECT_LE(page.At(x0 + w - 1, row), 16);
  int outlines = 0, brightest = 0;
  for (int x = x0; x + 1 < x0 + w; ++x) {
    const int here = page.At(x, row), next = page.At(x + 1, row);
    brightest = std::max(brightest, here);
    // Two neighbours on opposite sides of 128 mark an outline. A step from 120 to 136 is the ideal
    // 16; the tolerance accepts 8 to 24.
    if ((here < 128) != (next < 128)) {
      ++outlines;
      EXPECT_NEAR(std::abs(next - here), 16, 8) << "at x " << x - x0;
    }
  }
  EXPECT_GE(outlines, 6);          // the box's two sides and the stem, in and out
  EXPECT_GE(brightest, 128 + 16);  // a stroke is over two pixels wide
}

struct BrokenText {
  const char* content;
  const char* reason;
};

class GlyphBakeErrorTest : public GlyphBakeTest,
                           public ::testing::WithParamInterface<BrokenText> {};

TEST_P(GlyphBakeErrorTest, NamesTheFileAndTheByte) {
  // A valid neighbour shows that the error singles out the broken file.
  WriteText("fine.cpp", "开始");
  WriteText("broken.cpp", GetParam().content);
  std::string error;
  EXPECT_FALSE(Bake(&error));
  EXPECT_NE(error.find((texts / "broken.cpp").string()), std::string::npos) << error;
  EXPECT_NE(error.find(GetParam().reason), std::string::npos) << error;
}

// Offsets count bytes from 0. First, a and b are fine and 0x80 cannot start a character. Second, 开
// fills bytes 0 to 2 and the character at 3 is cut off. Third, C0 AF after the quote is an
// overlong form. The \x63 is spelled out because a plain c would be read as part of the hex escape
// before it.
INSTANTIATE_TEST_SUITE_P(
    Malformed, GlyphBakeErrorTest,
    ::testing::Values(BrokenText{"ab\x80\x63", "not valid UTF-8 at byte 2"},
                      BrokenText{"\xE5\xBC\x80\xE5\xA7", "not valid UTF-8 at byte 3"},
                      BrokenText{"\"\xC0\xAF\"", "not valid UTF-8 at byte 1"}));

TEST_F(GlyphBakeTest, AMissingTextFolderIsNamed) {
  std::string error;
  EXPECT_FALSE(BakeGlyphs(art.path(), {texts / "gone"}, &error));
  EXPECT_NE(error.find((texts / "gone").string()), std::string::npos) << error;
}

}  // namespace
}  // namespace game::art
