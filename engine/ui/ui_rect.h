#pragma once

#include <glm/common.hpp>
#include <glm/vec2.hpp>

namespace engine {

// An axis-aligned rectangle in canvas units, y up. Contains() is half-open, so neighbours that
// share an edge never both take a point and a rectangle of zero size takes none.
struct UiRect {
  glm::vec2 min{0};
  glm::vec2 max{0};

  glm::vec2 size() const { return max - min; }
  glm::vec2 center() const { return (min + max) * 0.5f; }
  bool Contains(glm::vec2 point) const {
    return point.x >= min.x && point.x < max.x && point.y >= min.y && point.y < max.y;
  }
  // The same corners in order, whatever their sign (a negative scale flips a rectangle).
  static UiRect FromCorners(glm::vec2 a, glm::vec2 b) { return {glm::min(a, b), glm::max(a, b)}; }

  friend bool operator==(const UiRect&, const UiRect&) = default;
};

}  // namespace engine
