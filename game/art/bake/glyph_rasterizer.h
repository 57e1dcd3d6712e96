#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include <stb/stb_truetype.h>

#include "game/art/bake/font_finder.h"

namespace game::art {

// One glyph's distance field at the rasterizer's pixel size. The bitmap's top left lies at
// (bearingX, bearingY) from the pen on the baseline, y up; whitespace has metrics and no pixels.
struct GlyphBitmap {
  char32_t codePoint = 0;
  int width = 0;
  int height = 0;
  int bearingX = 0;
  int bearingY = 0;
  float advance = 0;
  std::vector<uint8_t> pixels;  // rows from the top, 128 on the outline
};

// Line metrics in pixels at the rasterizer's pixel size; descent is negative (below the
// baseline).
struct FontMetrics {
  float ascent = 0;
  float descent = 0;
  float lineHeight = 0;
};

// Makes signed-distance-field glyphs from one font face. Read-only once opened, so several
// threads may rasterize at once.
class GlyphRasterizer {
 public:
  // `pixelSize` is the em size; the field spans `spread` pixels either side of an outline.
  // Null with `error` set when the face is not a font stb_truetype reads.
  static std::unique_ptr<GlyphRasterizer> Open(FontFace face, float pixelSize, int spread,
                                               std::string* error);

  // The font info points into the face's bytes, so the rasterizer stays where it was made.
  GlyphRasterizer(const GlyphRasterizer&) = delete;
  GlyphRasterizer& operator=(const GlyphRasterizer&) = delete;

  bool Has(char32_t codePoint) const;
  FontMetrics Metrics() const;
  GlyphBitmap Rasterize(char32_t codePoint) const;
  // The glyphs in the order given, made on up to `threads` threads.
  std::vector<GlyphBitmap> RasterizeAll(std::span<const char32_t> codePoints, int threads) const;

 private:
  GlyphRasterizer(FontFace face, float pixelSize, int spread)
      : face_(std::move(face)), pixelSize_(pixelSize), spread_(spread) {}

  FontFace face_;
  float pixelSize_;
  int spread_;
  float scale_ = 0;
  stbtt_fontinfo info_{};
};

}  // namespace game::art
