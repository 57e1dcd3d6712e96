/*
 * Runs the web asset repacking script through python3 on a small folder tree and compares what
 * goes in with what comes out. The fixture makes the input folder, a test writes files into it,
 * and the command built by Repack turns it into the packed folder. Results are judged by decoded
 * pixels, raw bytes, exit code and printed text.
 */
#include <gtest/gtest.h>
#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/storage/temp_folder.h"
#include "tests/tools/binary_run.h"

namespace {

namespace fs = std::filesystem;
using tools_testing::RunCommand;

const std::string kScript = std::string(DARTDOJO_SOURCE_DIR) + "/cmake/web_assets_repack.py";

struct Pixels {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;
};

// Asks for four channels whatever the file stores, so two pictures compare byte by byte. A file
// that cannot be decoded gives an empty rgba.
Pixels Read(const fs::path& file) {
  Pixels pixels;
  int channels = 0;
  stbi_uc* data = stbi_load(file.c_str(), &pixels.width, &pixels.height, &channels, 4);
  if (data) {
    pixels.rgba.assign(data, data + pixels.width * pixels.height * 4);
    stbi_image_free(data);
  }
  return pixels;
}

std::string Repack(const fs::path& from, const fs::path& to) {
  return "python3 " + kScript + " " + from.string() + " " + to.string() + " 2>&1";
}

class WebAssetsRepackTest : public ::testing::Test {
 protected:
  // A skip here also keeps the test body from running, so a machine without python3 reports no
  // failure.
  void SetUp() override {
    if (RunCommand("python3 -c pass").exitCode != 0) GTEST_SKIP() << "no python3";
    fs::create_directories(source / "art");
  }
  // Must stay above the two paths: members are initialised in declaration order and both call
  // temp.path().
  engine::TempFolder temp;
  fs::path source = temp.path() / "assets";
  fs::path packed = temp.path() / "packed";
};

// A picture with smooth runs and hard edges, as the baker's atlases have, written with the
// same PNG writer the baker uses.
TEST_F(WebAssetsRepackTest, PicturesKeepEveryPixelAndOtherFilesTheirBytes) {
  constexpr int kSize = 96;
  std::vector<uint8_t> rgba(kSize * kSize * 4);
  for (int i = 0; i < kSize * kSize; ++i) {
    const int x = i % kSize, y = i / kSize;
    // Red is a ramp from 0 to 190, green a checkerboard of 8-pixel squares, and blue wraps past
    // 255. Rows 48 to 95 have alpha 0 but keep their colours, so a repack that drops colour under
    // transparent pixels fails the comparison.
    rgba[i * 4 + 0] = static_cast<uint8_t>(x * 2);
    rgba[i * 4 + 1] = static_cast<uint8_t>((x / 8 + y / 8) % 2 ? 255 : 0);
    rgba[i * 4 + 2] = static_cast<uint8_t>(x * y);
    rgba[i * 4 + 3] = static_cast<uint8_t>(y < kSize / 2 ? 255 : 0);
  }
  ASSERT_TRUE(
      stbi_write_png((source / "art/page.png").c_str(), kSize, kSize, 4, rgba.data(), kSize * 4));
  // The explicit length 6 is needed because the text starts with a zero byte, which would
  // otherwise end it at once.
  std::ofstream(source / "art/meshes.bin", std::ios::binary) << std::string("\x00\x01mesh", 6);

  const auto run = RunCommand(Repack(source, packed));
  ASSERT_EQ(run.exitCode, 0) << run.output;

  const Pixels before = Read(source / "art/page.png");
  const Pixels after = Read(packed / "art/page.png");
  ASSERT_EQ(after.width, kSize);
  ASSERT_EQ(after.height, kSize);
  EXPECT_EQ(after.rgba, before.rgba);
  EXPECT_LE(fs::file_size(packed / "art/page.png"), fs::file_size(source / "art/page.png"));
  std::ifstream mesh(packed / "art/meshes.bin", std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(mesh), {}), std::string("\x00\x01mesh", 6));
}

TEST_F(WebAssetsRepackTest, ADamagedPictureIsNamedWithItsReason) {
  struct Case {
    const char* name;
    std::string bytes;
    const char* reason;
  };
  const std::string signature("\x89PNG\r\n\x1a\n", 8);
  // The second case announces a 13-byte IHDR chunk and ends before its data; the third ends right
  // after the signature.
  const Case cases[] = {
      {"not a picture", "plain text", "no PNG signature"},
      {"cut short", signature + std::string("\x00\x00\x00\x0dIHDR", 8), "cut short"},
      {"no pixels", signature, "no IDAT chunk"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::ofstream(source / "art/broken.png", std::ios::binary) << c.bytes;
    const auto run = RunCommand(Repack(source, packed));
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.output.find("broken.png"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find(c.reason), std::string::npos) << run.output;
    // One line of output means the script explains itself without a Python traceback.
    EXPECT_EQ(run.lines(), 1u) << run.output;
  }
}

}  // namespace
