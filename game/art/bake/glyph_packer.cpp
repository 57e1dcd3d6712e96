#include "game/art/bake/glyph_packer.h"

#include <algorithm>
#include <numeric>

namespace game::art {
namespace {

// Rows of `order` left to right on a page `width` wide; the height used, or empty when a
// rectangle is wider than the page.
std::optional<int> PackShelves(std::span<const GlyphSize> sizes, std::span<const size_t> order,
                               int width, int gap, std::vector<GlyphPlace>& places) {
  int x = gap, y = gap, shelfHeight = 0;
  for (size_t index : order) {
    const GlyphSize size = sizes[index];
    if (size.width + 2 * gap > width) return std::nullopt;
    if (x + size.width + gap > width) {
      y += shelfHeight + gap;
      x = gap;
      shelfHeight = 0;
    }
    places[index] = {x, y};
    x += size.width + gap;
    shelfHeight = std::max(shelfHeight, size.height);
  }
  return y + shelfHeight + gap;
}

}  // namespace

std::optional<GlyphPacking> PackGlyphs(std::span<const GlyphSize> sizes, int maxSide, int gap) {
  std::vector<size_t> order(sizes.size());
  std::iota(order.begin(), order.end(), size_t{0});
  // Ties keep code point order, so the same texts give the same page.
  std::stable_sort(order.begin(), order.end(),
                   [&](size_t a, size_t b) { return sizes[a].height > sizes[b].height; });
  GlyphPacking packing;
  packing.places.resize(sizes.size());
  for (int width = 64; width <= maxSide; width *= 2) {
    const std::optional<int> height = PackShelves(sizes, order, width, gap, packing.places);
    if (height && (*height <= width || width == maxSide) && *height <= maxSide) {
      packing.width = width;
      packing.height = std::max(*height, 1);
      return packing;
    }
  }
  return std::nullopt;
}

}  // namespace game::art
