// The distance-field font: every character the game's texts hold, baked from the system CJK font
// into one single-channel page and its metrics.
#include <algorithm>
#include <chrono>
#include <cstring>
#include <fstream>
#include <iostream>
#include <thread>
#include <vector>

#include <stb/stb_image_write.h>
#include <nlohmann/json.hpp>

#include "game/art/bake/bakers.h"
#include "game/art/bake/font_finder.h"
#include "game/art/bake/glyph_packer.h"
#include "game/art/bake/glyph_rasterizer.h"
#include "game/art/bake/glyph_set.h"

namespace game::art {
namespace {

namespace fs = std::filesystem;

// 48 px keeps the strokes of dense ideographs apart when the field is shrunk to small labels,
// and the game's five hundred characters still fit one page of 2048 × about 800.
constexpr float kPixelSize = 48;
// Handed to the rasterizer and also written to the metrics, so a reader of the page learns the
// spread it was baked with.
constexpr int kSpread = 8;
// Limit given to the packer; the error for an overfull page quotes it too.
constexpr int kMaxPageSide = 2048;
constexpr int kGlyphGap = 1;
constexpr int kMaxThreads = 4;
// Also stored in the metrics as "page", so the two files stay linked if the name changes.
constexpr const char* kPageName = "glyphs.png";
constexpr const char* kMetricsName = "glyphs.json";

// Stops at the first folder that fails, with `error` left to AddFolder. ASCII and full-width
// punctuation are added whether or not a text uses them.
bool CollectCharacters(const std::vector<fs::path>& textFolders, GlyphSet& characters,
                       std::string* error) {
  for (const fs::path& folder : textFolders) {
    if (!characters.AddFolder(folder, error)) return false;
  }
  characters.AddPrintableAscii();
  characters.AddFullWidthPunctuation();
  return true;
}

// Code points the font has; the others (a symbol in a comment, say) are named and left out, and
// the text layout draws its missing-glyph box for them.
std::vector<char32_t> CoveredCharacters(const GlyphSet& characters,
                                        const GlyphRasterizer& rasterizer) {
  std::vector<char32_t> covered;
  for (char32_t codePoint : characters.codePoints()) {
    if (rasterizer.Has(codePoint)) {
      covered.push_back(codePoint);
    } else {
      // The cast prints the code point as a number instead of a character. Hex and uppercase stay
      // set on a stream, so they are undone for whatever std::cerr prints next.
      std::cerr << "art_baker: glyphs: the font has no U+" << std::hex << std::uppercase
                << static_cast<uint32_t>(codePoint) << std::dec << std::nouppercase
                << ", left out\n";
    }
  }
  return covered;
}

int BakeThreads() {
  // hardware_concurrency may return 0 when the count is unknown; the clamp turns that into 1, and
  // 16 into 4.
  return std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, kMaxThreads);
}

// Places the glyphs with pixels; whitespace keeps an empty rectangle at the origin.
std::optional<GlyphPacking> Pack(const std::vector<GlyphBitmap>& glyphs) {
  std::vector<GlyphSize> sizes;
  sizes.reserve(glyphs.size());
  for (const GlyphBitmap& glyph : glyphs) sizes.push_back({glyph.width, glyph.height});
  std::vector<GlyphSize> inked;
  // Remembers which glyph each packed rectangle came from. For a space, A and B, the packer sees
  // only A and B, and this holds 1 and 2.
  std::vector<size_t> inkedIndex;
  for (size_t i = 0; i < glyphs.size(); ++i) {
    if (glyphs[i].pixels.empty()) continue;
    inked.push_back(sizes[i]);
    inkedIndex.push_back(i);
  }
  std::optional<GlyphPacking> packed = PackGlyphs(inked, kMaxPageSide, kGlyphGap);
  if (!packed) return std::nullopt;
  GlyphPacking all{packed->width, packed->height, std::vector<GlyphPlace>(glyphs.size())};
  // Puts the places back in glyph order, so places[i] belongs to glyphs[i] again, as DrawPage and
  // Describe expect. In the example above, packed place 0 goes to glyph 1.
  for (size_t i = 0; i < inkedIndex.size(); ++i) all.places[inkedIndex[i]] = packed->places[i];
  return all;
}

std::vector<uint8_t> DrawPage(const std::vector<GlyphBitmap>& glyphs, const GlyphPacking& packing) {
  // Widening before the multiplication keeps the product out of int range limits. Zero fills the
  // gaps between glyphs.
  std::vector<uint8_t> page(static_cast<size_t>(packing.width) * packing.height, 0);
  for (size_t i = 0; i < glyphs.size(); ++i) {
    const GlyphBitmap& glyph = glyphs[i];
    const GlyphPlace place = packing.places[i];
    // Copied row by row because the page and the glyph have different strides. On a page 2048
    // wide, row 2 of a glyph placed at x 10, y 20 starts at 22 * 2048 + 10 = 45066. A glyph
    // without pixels must have height 0, since this loop does not test for it.
    for (int row = 0; row < glyph.height; ++row) {
      std::memcpy(&page[static_cast<size_t>(place.y + row) * packing.width + place.x],
                  &glyph.pixels[static_cast<size_t>(row) * glyph.width], glyph.width);
    }
  }
  return page;
}

nlohmann::json Describe(const std::vector<GlyphBitmap>& glyphs, const GlyphPacking& packing,
                        const FontMetrics& metrics) {
  nlohmann::json entries = nlohmann::json::object();
  for (size_t i = 0; i < glyphs.size(); ++i) {
    const GlyphBitmap& glyph = glyphs[i];
    // JSON keys are strings, so the code point is written in decimal: A becomes "65" and U+4E2D
    // becomes "20013".
    entries[std::to_string(static_cast<uint32_t>(glyph.codePoint))] = {
        {"x", packing.places[i].x}, {"y", packing.places[i].y}, {"w", glyph.width},
        {"h", glyph.height},        {"bx", glyph.bearingX},     {"by", glyph.bearingY},
        {"adv", glyph.advance}};
  }
  return {{"page", kPageName},           {"pixelSize", kPixelSize},
          {"spread", kSpread},           {"ascent", metrics.ascent},
          {"descent", metrics.descent},  {"lineHeight", metrics.lineHeight},
          {"glyphs", std::move(entries)}};
}

bool WriteFiles(const fs::path& artFolder, const std::vector<uint8_t>& page,
                const GlyphPacking& packing, const nlohmann::json& description,
                std::string* error) {
  const fs::path pagePath = artFolder / kPageName;
  // The last argument is the row stride in bytes, equal to the width because the page has one byte
  // per pixel.
  if (!stbi_write_png(pagePath.string().c_str(), packing.width, packing.height, 1, page.data(),
                      packing.width)) {
    *error = pagePath.string() + ": cannot write the glyph page";
    return false;
  }
  // Written after the page, so a failure here leaves the new page on disk without matching
  // metrics.
  const fs::path metricsPath = artFolder / kMetricsName;
  std::ofstream out(metricsPath, std::ios::binary | std::ios::trunc);
  out << description.dump() << '\n';
  // Flushing before the test brings out errors still hidden in the buffer; a file that failed to
  // open is caught here as well.
  if (!out.flush()) {
    *error = metricsPath.string() + ": cannot write the glyph metrics";
    return false;
  }
  return true;
}

}  // namespace

// Each stage needs the result of the one before: characters, font, rasterizer, covered characters,
// bitmaps, packing and files. Nothing is written until packing has succeeded, so earlier failures
// leave the art folder untouched by this baker.
bool BakeGlyphs(const fs::path& artFolder, const std::vector<fs::path>& textFolders,
                std::string* error) {
  GlyphSet characters;
  if (!CollectCharacters(textFolders, characters, error)) return false;
  std::optional<FontFace> face = FindCjkFont(error);
  if (!face) return false;
  std::unique_ptr<GlyphRasterizer> rasterizer =
      GlyphRasterizer::Open(std::move(*face), kPixelSize, kSpread, error);
  if (!rasterizer) return false;
  const std::vector<char32_t> covered = CoveredCharacters(characters, *rasterizer);

  // The timer covers rasterizing alone, the part that is given threads.
  const auto started = std::chrono::steady_clock::now();
  const std::vector<GlyphBitmap> glyphs = rasterizer->RasterizeAll(covered, BakeThreads());
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();

  const std::optional<GlyphPacking> packing = Pack(glyphs);
  if (!packing) {
    *error = "glyphs: " + std::to_string(glyphs.size()) + " glyphs do not fit one " +
             std::to_string(kMaxPageSide) + " × " + std::to_string(kMaxPageSide) + " page";
    return false;
  }
  // The page and the metrics are built from the same glyphs and packing, which keeps the stored
  // rectangles in line with the drawn pixels.
  if (!WriteFiles(artFolder, DrawPage(glyphs, *packing), *packing,
                  Describe(glyphs, *packing, rasterizer->Metrics()), error)) {
    return false;
  }
  std::cout << "art_baker: " << glyphs.size() << " glyphs on a " << packing->width << " × "
            << packing->height << " page, distance fields in " << seconds << " s\n";
  return true;
}

}  // namespace game::art
