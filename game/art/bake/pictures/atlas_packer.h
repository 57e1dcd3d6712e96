#pragma once

#include <optional>
#include <vector>

namespace game::art {

// Places rectangles on square atlas pages with transparent padding round each, filling one
// page before opening the next.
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
  // How tall each page must be to hold what was placed on it, padding included.
  std::vector<int> PageHeights(const std::vector<Size>& sizes,
                               const std::vector<Place>& places) const;

 private:
  int pageSize_;
  int padding_;
};

}  // namespace game::art
