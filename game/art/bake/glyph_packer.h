#pragma once

#include <optional>
#include <span>
#include <vector>

namespace game::art {

struct GlyphSize {
  int width = 0;
  int height = 0;
};

struct GlyphPlace {
  int x = 0;
  int y = 0;
};

// Where each rectangle lies in one page, in the order given, and the page's size.
struct GlyphPacking {
  int width = 0;
  int height = 0;
  std::vector<GlyphPlace> places;
};

// Shelf packing, tallest first, on the narrowest power-of-two width up to `maxSide` whose rows
// stay within a square; rectangles keep `gap` empty pixels between them so filtering never
// reads a neighbour. Empty when they do not fit in `maxSide` × `maxSide`.
std::optional<GlyphPacking> PackGlyphs(std::span<const GlyphSize> sizes, int maxSide, int gap);

}  // namespace game::art
