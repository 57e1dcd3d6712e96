/*
 * Packs padded rectangles onto atlas pages with stb_rect_pack and reports where each one landed.
 * Pack fills a page, carries the rectangles that did not fit over to the next, and repacks the
 * page that leaves none over at narrower widths. PageSizes then takes the same sizes and the
 * places Pack returned, index for index, and works out how much of each page is in use.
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
    // An oversized rectangle would stay in waiting on every page and the loop below would never
    // end, so it is refused here, before any packing.
    if (w > pageSize_ || h > pageSize_ || sizes[i].width <= 0 || sizes[i].height <= 0) {
      return std::nullopt;
    }
    waiting.push_back(stbrp_rect{static_cast<int>(i), w, h, 0, 0, 0});
  }
  for (int page = 0; !waiting.empty(); ++page) {
    std::vector<stbrp_rect> left = PackOnePage(waiting, pageSize_);
    if (left.empty()) waiting = TightestLastPage(waiting);
    for (const stbrp_rect& rect : waiting) {
      if (rect.was_packed) {
        // The id is the index in sizes, so places come back in input order. Adding the padding
        // moves from the padded corner to the picture's own.
        places[static_cast<size_t>(rect.id)] = {page, rect.x + padding_, rect.y + padding_};
      }
    }
    waiting = std::move(left);
  }
  return places;
}

std::vector<stbrp_rect> AtlasPacker::PackOnePage(std::vector<stbrp_rect>& rects, int width) const {
  // One node per pixel of width lets stb place rectangles at exact widths instead of rounding them
  // up.
  std::vector<stbrp_node> nodes(static_cast<size_t>(width));
  stbrp_context context;
  stbrp_init_target(&context, width, pageSize_, nodes.data(), width);
  stbrp_setup_heuristic(&context, STBRP_HEURISTIC_Skyline_BF_sortHeight);
  stbrp_pack_rects(&context, rects.data(), static_cast<int>(rects.size()));
  std::vector<stbrp_rect> left;
  for (const stbrp_rect& rect : rects) {
    if (!rect.was_packed) left.push_back(rect);
  }
  return left;
}

// The last page holds what was left over: packed again at every narrower width that still
// takes all of it, it keeps the layout of least area.
std::vector<stbrp_rect> AtlasPacker::TightestLastPage(std::vector<stbrp_rect> rects) const {
  constexpr int kWidthStep = 32;
  std::vector<stbrp_rect> best = rects;
  long bestArea = UsedArea(rects);
  int widest = 0;
  for (const stbrp_rect& rect : rects) widest = std::max(widest, rect.w);
  // Widths shrink by 32 down to the widest padded rectangle: a 1024 page tries 992, 960 and so on,
  // stopping at the first width that leaves something out.
  for (int width = pageSize_ - kWidthStep; width >= widest; width -= kWidthStep) {
    std::vector<stbrp_rect> trial = rects;
    if (!PackOnePage(trial, width).empty()) break;
    const long area = UsedArea(trial);
    if (area < bestArea) {
      bestArea = area;
      best = std::move(trial);
    }
  }
  return best;
}

long AtlasPacker::UsedArea(const std::vector<stbrp_rect>& rects) {
  int width = 0, height = 0;
  for (const stbrp_rect& rect : rects) {
    width = std::max(width, rect.x + rect.w);
    height = std::max(height, rect.y + rect.h);
  }
  return static_cast<long>(width) * height;
}

std::vector<AtlasPacker::Size> AtlasPacker::PageSizes(const std::vector<Size>& sizes,
                                                      const std::vector<Place>& places) const {
  std::vector<Size> pages;
  for (size_t i = 0; i < places.size(); ++i) {
    const auto page = static_cast<size_t>(places[i].page);
    if (pages.size() <= page) pages.resize(page + 1);
    // x already counts the left padding, so only the right is added: width 10 at x 2 with padding
    // 2 needs 14, rounded up below to 16.
    pages[page].width = std::max(pages[page].width, places[i].x + sizes[i].width + padding_);
    pages[page].height = std::max(pages[page].height, places[i].y + sizes[i].height + padding_);
  }
  // Sides rounded up to a multiple of 4 keep rows aligned for the uploader.
  for (Size& page : pages) {
    page.width = std::min(pageSize_, (page.width + 3) / 4 * 4);
    page.height = std::min(pageSize_, (page.height + 3) / 4 * 4);
  }
  return pages;
}

}  // namespace game::art
