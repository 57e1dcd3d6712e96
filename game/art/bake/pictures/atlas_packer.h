#pragma once

#include <optional>
#include <vector>

struct stbrp_rect;

namespace game::art {

// Places rectangles on atlas pages of at most pageSize a side with transparent padding round
// each, filling one page before opening the next; the last page is made as small as it can be.
class AtlasPacker {
 public:
  struct Size {
    int width = 0;
    int height = 0;
  };
  struct Place {
    int page = 0;
    int x = 0;
    int y = 0;
  };

  AtlasPacker(int pageSize, int padding) : pageSize_(pageSize), padding_(padding) {}

  // One place per size, in order, or nothing when a rectangle cannot fit on a page at all.
  std::optional<std::vector<Place>> Pack(const std::vector<Size>& sizes) const;
  // How wide and tall each page must be to hold what was placed on it, padding included.
  std::vector<Size> PageSizes(const std::vector<Size>& sizes,
                              const std::vector<Place>& places) const;

 private:
  // Packs what it can on a page `width` wide; returns the rectangles that did not fit.
  std::vector<stbrp_rect> PackOnePage(std::vector<stbrp_rect>& rects, int width) const;
  std::vector<stbrp_rect> TightestLastPage(std::vector<stbrp_rect> rects) const;
  static long UsedArea(const std::vector<stbrp_rect>& rects);

  int pageSize_;
  int padding_;
};

}  // namespace game::art
