#include "game/art/bake/glyph_rasterizer.h"

#include <algorithm>
#include <atomic>
#include <thread>

namespace game::art {
namespace {

constexpr unsigned char kOnEdge = 128;

}  // namespace

std::unique_ptr<GlyphRasterizer> GlyphRasterizer::Open(FontFace face, float pixelSize, int spread,
                                                       std::string* error) {
  const std::string name = face.file.string();
  const int index = face.index;
  std::unique_ptr<GlyphRasterizer> rasterizer(
      new GlyphRasterizer(std::move(face), pixelSize, spread));
  const unsigned char* bytes = rasterizer->face_.bytes.data();
  const int offset = stbtt_GetFontOffsetForIndex(bytes, index);
  if (offset < 0 || !stbtt_InitFont(&rasterizer->info_, bytes, offset)) {
    *error = name + ": face " + std::to_string(index) + " is not a font stb_truetype can read";
    return nullptr;
  }
  rasterizer->scale_ = stbtt_ScaleForMappingEmToPixels(&rasterizer->info_, pixelSize);
  return rasterizer;
}

bool GlyphRasterizer::Has(char32_t codePoint) const {
  return stbtt_FindGlyphIndex(&info_, static_cast<int>(codePoint)) != 0;
}

FontMetrics GlyphRasterizer::Metrics() const {
  int ascent = 0, descent = 0, lineGap = 0;
  stbtt_GetFontVMetrics(&info_, &ascent, &descent, &lineGap);
  return {ascent * scale_, descent * scale_, (ascent - descent + lineGap) * scale_};
}

GlyphBitmap GlyphRasterizer::Rasterize(char32_t codePoint) const {
  GlyphBitmap glyph;
  glyph.codePoint = codePoint;
  const int glyphIndex = stbtt_FindGlyphIndex(&info_, static_cast<int>(codePoint));
  int advance = 0, leftBearing = 0;
  stbtt_GetGlyphHMetrics(&info_, glyphIndex, &advance, &leftBearing);
  glyph.advance = advance * scale_;
  int xOffset = 0, yOffset = 0;
  // A distance step of one pixel moves the value by 128 / spread, so 0 lies `spread` outside.
  unsigned char* field =
      stbtt_GetGlyphSDF(&info_, scale_, glyphIndex, spread_, kOnEdge,
                        static_cast<float>(kOnEdge) / static_cast<float>(spread_), &glyph.width,
                        &glyph.height, &xOffset, &yOffset);
  if (!field) {
    glyph.width = glyph.height = 0;
    return glyph;
  }
  glyph.pixels.assign(field, field + static_cast<size_t>(glyph.width) * glyph.height);
  stbtt_FreeSDF(field, nullptr);
  glyph.bearingX = xOffset;
  glyph.bearingY = -yOffset;  // stb measures the top y down from the baseline
  return glyph;
}

std::vector<GlyphBitmap> GlyphRasterizer::RasterizeAll(std::span<const char32_t> codePoints,
                                                       int threads) const {
  std::vector<GlyphBitmap> glyphs(codePoints.size());
  // Glyphs differ a lot in cost (a space against a dense ideograph), so workers take the next
  // one as they finish rather than fixed ranges.
  std::atomic<size_t> next{0};
  auto work = [&] {
    for (size_t i = next++; i < codePoints.size(); i = next++) glyphs[i] = Rasterize(codePoints[i]);
  };
  const int workerCount = std::clamp(threads, 1, static_cast<int>(codePoints.size()) + 1);
  std::vector<std::jthread> workers;
  for (int i = 1; i < workerCount; ++i) workers.emplace_back(work);
  work();
  workers.clear();  // joins: every glyph is written before they are handed back
  return glyphs;
}

}  // namespace game::art
