/*
 * Checks loading baked art from a folder, from its JSON tables, PNG pages and mesh file to the
 * lookups by name and code point. ArtFolder writes a small valid set into a temporary folder, and
 * the tests load it as it is, release its pixels, or damage one file first. Released pages can be
 * read again only while their file is on the disk. Failures are expected as a null or false result
 * with the reason in the error string.
 */
#include "engine/render/baked_art.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <stb/stb_image_write.h>

#include "engine/render/mesh_file.h"
#include "engine/storage/temp_folder.h"

namespace engine {
namespace {

// A small art folder as the baker writes it: one 8x4 picture page, a 4x4 font page with one
// glyph, and one mesh.
struct ArtFolder {
  ArtFolder() {
    std::vector<uint8_t> rgba(8 * 4 * 4, 255);
    // One clear pixel in the coin's half: the button is opaque, the coin is not.
    rgba[(1 * 8 + 6) * 4 + 3] = 0;
    stbi_write_png(Path("pictures_0.png").c_str(), 8, 4, 4, rgba.data(), 8 * 4);
    std::vector<uint8_t> field(4 * 4, 128);
    stbi_write_png(Path("glyphs.png").c_str(), 4, 4, 1, field.data(), 4);
    // Only the button has a border; the coin leaves it out to show that a missing border reads as
    // zero.
    Write("pictures.json",
          R"({"pages": ["pictures_0.png"], "pictures": {)"
          R"("startBtn": {"page": 0, "x": 0, "y": 0, "w": 4, "h": 4, "border": [1, 1, 1, 1]},)"
          R"("coin": {"page": 0, "x": 4, "y": 0, "w": 4, "h": 4}}})");
    // JSON keys are strings, so the glyph's code point is written in decimal as "20013".
    Write("glyphs.json",
          R"({"page": "glyphs.png", "pixelSize": 48, "spread": 8, "ascent": 40, "descent": -10,)"
          R"( "lineHeight": 56, "glyphs": {"20013": {"x": 0, "y": 0, "w": 4, "h": 4, "bx": 1,)"
          R"( "by": 3, "adv": 5}}})");
    Mesh cube("cube");
    cube.vertices = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    cube.normals = {{0, 0, 1}, {0, 0, 1}, {0, 0, 1}};
    cube.triangles = {0, 1, 2};
    std::string error;
    // EXPECT and not ASSERT, since a fatal assertion returns from the function and cannot be used
    // in a constructor.
    EXPECT_TRUE(WriteMeshFile(folder.path() / "meshes.bin", {cube}, &error)) << error;
  }
  std::string Path(const char* name) const { return (folder.path() / name).string(); }
  // Replaces the whole file, which lets a test overwrite a good file with a damaged one.
  void Write(const char* name, const std::string& text) const {
    // The stream is a temporary that closes at the end of this statement, so the text is on the
    // disk before a test calls Load.
    std::ofstream(folder.path() / name, std::ios::binary | std::ios::trunc) << text;
  }

  TempFolder folder;
};

TEST(BakedArtTest, LoadsPicturesFontAndMeshes) {
  const ArtFolder folder;
  std::string error;
  const auto art = BakedArt::Load(folder.folder.path(), &error);
  ASSERT_NE(art, nullptr) << error;

  const PictureRegion* button = art->FindPicture("startBtn");
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->width, 4);
  EXPECT_EQ(button->border, glm::vec4(1, 1, 1, 1));
  EXPECT_EQ(art->FindPicture("coin")->x, 4);
  EXPECT_EQ(art->FindPicture("coin")->border, glm::vec4(0));
  EXPECT_EQ(art->FindPicture("nothing"), nullptr);
  // The names come back sorted, although the file lists startBtn first.
  EXPECT_EQ(art->PictureNames(), (std::vector<std::string>{"coin", "startBtn"}));
  ASSERT_EQ(art->picturePages().size(), 1u);
  EXPECT_EQ(art->picturePages()[0].width, 8);
  EXPECT_EQ(art->picturePages()[0].pixels.size(), 8u * 4 * 4);

  const FontAtlas& font = art->font();
  EXPECT_EQ(font.pixelSize, 48);
  EXPECT_EQ(font.page.channels, 1);
  ASSERT_NE(font.Find(20013), nullptr);
  EXPECT_EQ(font.Find(20013)->advance, 5);
  EXPECT_EQ(font.Find(20013)->bearing, glm::vec2(1, 3));
  // A code point without a glyph gives null, so callers must check before using the result.
  EXPECT_EQ(font.Find('A'), nullptr);

  ASSERT_NE(art->FindMesh("cube"), nullptr);
  EXPECT_EQ(art->FindMesh("cube")->triangles.size(), 3u);
  EXPECT_EQ(art->MeshNames(), std::vector<std::string>{"cube"});
}

TEST(BakedArtTest, ReleasingThePixelsKeepsThePagesSizesAndWhichPicturesAreOpaque) {
  const ArtFolder folder;
  std::string error;
  const auto art = BakedArt::Load(folder.folder.path(), &error);
  ASSERT_NE(art, nullptr) << error;
  // Afterwards opacity can no longer be worked out from the pixels, so the flags checked below
  // must have been settled before the release.
  art->ReleasePixels();
  EXPECT_TRUE(art->picturePages()[0].pixels.empty());
  EXPECT_TRUE(art->font().page.pixels.empty());
  EXPECT_EQ(art->picturePages()[0].width, 8);
  EXPECT_EQ(art->font().page.width, 4);
  EXPECT_TRUE(art->FindPicture("startBtn")->opaque);
  EXPECT_FALSE(art->FindPicture("coin")->opaque);
}

TEST(BakedArtTest, APageWhosePixelsWereReleasedIsReadAgainFromItsFile) {
  const ArtFolder folder;
  std::string error;
  const auto art = BakedArt::Load(folder.folder.path(), &error);
  ASSERT_NE(art, nullptr) << error;
  art->ReleasePixels();
  AtlasPage page;
  ASSERT_TRUE(art->ReadPicturePage(0, page, &error)) << error;
  EXPECT_EQ(page.width, 8);
  EXPECT_EQ(page.pixels.size(), 8u * 4 * 4);
  // The clear pixel is back, so the page was really decoded again and not just given its old size.
  EXPECT_EQ(page.pixels[(1 * 8 + 6) * 4 + 3], 0);
  // The folder has one page, so index 1 is out of range and must fail without reading anything
  // past the list.
  EXPECT_FALSE(art->ReadPicturePage(1, page, &error));

  // Gone from memory and from the disk: said, not crashed on.
  std::filesystem::remove(folder.folder.path() / "pictures_0.png");
  EXPECT_FALSE(art->ReadPicturePage(0, page, &error));
  EXPECT_NE(error.find("pictures_0.png"), std::string::npos) << error;
  BakedArt inMemory;
  // Added without a file and without pixels, so there is nothing to read it from.
  inMemory.AddPicturePage({2, 2, 4, {}});
  EXPECT_FALSE(inMemory.ReadPicturePage(0, page, &error));
}

TEST(BakedArtTest, AHalvedPageAveragesEachTwoByTwo) {
  // 3 x 2 grey page: the odd column stands alone (its pixel counted for the missing ones).
  const AtlasPage page{3, 2, 1, {0, 100, 40, 20, 200, 40}};
  // The first block is (0 + 100 + 20 + 200) / 4 = 80. The second has only the column 40, 40 and
  // stays 40. The width rounds up, from 3 to 2.
  const AtlasPage half = page.Halved();
  EXPECT_EQ(half.width, 2);
  EXPECT_EQ(half.height, 1);
  EXPECT_EQ(half.pixels, (std::vector<uint8_t>{80, 40}));
  // Premultiplied colour and alpha average alike: half-covered white stays white at half alpha.
  const AtlasPage edge{2, 1, 4, {255, 255, 255, 255, 0, 0, 0, 0}};
  // (255 + 0) / 2 = 127.5 is rounded up to 128, in the colour channels and alpha alike. The single
  // row stands alone just as an odd column does.
  EXPECT_EQ(edge.Halved().pixels, (std::vector<uint8_t>{128, 128, 128, 128}));
  const AtlasPage empty{4, 4, 4, {}};
  // A page whose pixels are gone must give an empty result and not index into the empty vector.
  EXPECT_TRUE(empty.Halved().pixels.empty());
}

TEST(BakedArtTest, AMissingOrDamagedFileIsRefusedWithItsNameAndTheReason) {
  struct Case {
    const char* file;
    const char* contents;  // null: the file is removed
    // A part of the expected message, not the whole of it.
    const char* reason;
  };
  // The values are chosen to break one rule each. For example, x 6 plus width 4 makes 10 on a page
  // 8 wide, and page 2 is asked for where one page is listed. The row without "y" also has no
  // pages, yet the missing number is what must be reported.
  const Case cases[] = {
      {"pictures.json", nullptr, "cannot be opened"},
      {"glyphs.json", nullptr, "cannot be opened"},
      {"meshes.bin", nullptr, "cannot be"},
      {"pictures_0.png", nullptr, "PNG"},
      {"glyphs.png", "not a png", "PNG"},
      {"pictures.json", R"({"pages": ["pictures_0.png"], "pictures": {"a": )", "not valid JSON"},
      {"pictures.json",
       R"({"pages": ["pictures_0.png"], "pictures": {"a": {"page": 0, "x": 6,)"
       R"( "y": 0, "w": 4, "h": 4}}})",
       "picture a lies outside its page"},
      {"pictures.json",
       R"({"pages": ["pictures_0.png"], "pictures": {"a": {"page": 2, "x": 0,)"
       R"( "y": 0, "w": 4, "h": 4}}})",
       "page that is not listed"},
      {"pictures.json", R"({"pages": [], "pictures": {"a": {"page": 0, "x": 0, "w": 4}}})",
       "no number \"y\""},
      {"glyphs.json", R"({"page": "glyphs.png", "pixelSize": 48})", "no number \"spread\""},
      {"glyphs.json",
       R"({"page": "glyphs.png", "pixelSize": 48, "spread": 8, "ascent": 1,)"
       R"( "descent": 1, "lineHeight": 1, "glyphs": {"x1": {}}})",
       "not a code point"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.file) + " " + (c.contents ? c.contents : "(removed)"));
    // A new folder for each row, so that the damage of one row cannot cause the failure expected
    // in the next.
    const ArtFolder fresh;
    if (c.contents) {
      fresh.Write(c.file, c.contents);
    } else {
      std::filesystem::remove(fresh.folder.path() / c.file);
    }
    std::string error;
    EXPECT_EQ(BakedArt::Load(fresh.folder.path(), &error), nullptr);
    EXPECT_NE(error.find(c.file), std::string::npos) << error;
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << "one line: " << error;
  }
}

}  // namespace
}  // namespace engine
