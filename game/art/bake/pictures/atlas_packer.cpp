/*
 * Packs padded rectangles onto as many square pages as they need, using stb_rect_pack. Pack tries
 * everything still waiting on a fresh page, records what fitted and carries the rest over to the
 * next. PageHeights takes those places with the same sizes in the same order and works out how
 * much of each page is used.
 */
#include "game/art/bake/pictures/atlas_packer.h"

#include <stb/stb_rect_pack.h>

#include <algorithm>

namespace game::art {

std::optional<std::vector<AtlasPacker::Place>> AtlasPacker::Pack(
    const std::vector<Size>& sizes) const {
  std::vector<Place> places(sizes.size());
  std::vector<stbrp_rect> waiting;
  for (size_t i = 0; i < sizes.size(); ++i) {
    const int w = sizes[i].width + 2 * padding_;
    const int h = sizes[i].height + 2 * padding_;
    if (w > pageSize_ || h > pageSize_ || sizes[i].width <= 0 || sizes[i].height <= 0) {
      return std::nullopt;
    }
    waiting.push_back(stbrp_rect{static_cast<int>(i), w, h, 0, 0, 0});
  }
  std::vector<stbrp_node> nodes(static_cast<size_t>(pageSize_));
  // This ends because each rectangle was checked to fit an empty page, so every pass places at
  // least one.
  for (int page = 0; !waiting.empty(); ++page) {
    stbrp_context context;
    stbrp_init_target(&context, pageSize_, pageSize_, nodes.data(), pageSize_);
    stbrp_pack_rects(&context, waiting.data(), static_cast<int>(waiting.size()));
    std::vector<stbrp_rect> left;
    for (const stbrp_rect& rect : waiting) {
      if (rect.was_packed) {
        // The id is the input index, so places stay in input order; adding the padding gives the
        // picture's own corner.
        places[static_cast<size_t>(rect.id)] = {page, rect.x + padding_, rect.y + padding_};
      } else {
        left.push_back(rect);
      }
    }
    waiting = std::move(left);
  }
  return places;
}

std::vector<int> AtlasPacker::PageHeights(const std::vector<Size>& sizes,
                                          const std::vector<Place>& places) const {
  std::vector<int> heights;
  for (size_t i = 0; i < places.size(); ++i) {
    const auto page = static_cast<size_t>(places[i].page);
    if (heights.size() <= page) heights.resize(page + 1, 0);
    // y already includes the top padding, so only the bottom is added: y 2, height 57 and padding
    // 2 make 61, rounded up to 64 below.
    heights[page] = std::max(heights[page], places[i].y + sizes[i].height + padding_);
  }
  // Heights rounded up to a multiple of 4 keep rows aligned for the uploader.
  for (int& height : heights) height = std::min(pageSize_, (height + 3) / 4 * 4);
  return heights;
}

}  // namespace game::art
