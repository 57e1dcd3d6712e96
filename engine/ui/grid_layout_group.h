#pragma once

#include "engine/ui/layout_group.h"

namespace engine {

// Children in cells of one size, filling rows from the upper left; the childAlignment places
// the whole block of cells inside the padded rectangle. Sets each child's size to the cell.
class GridLayoutGroup : public LayoutGroup {
 public:
  enum class Constraint {
    Flexible,          // as many columns as fit the width (at least one)
    FixedColumnCount,  // constraintCount columns
  };

  glm::vec2 cellSize{100, 100};
  glm::vec2 spacing{0, 0};
  Constraint constraint = Constraint::Flexible;
  int constraintCount = 2;

 protected:
  void Arrange(const std::vector<RectTransform*>& children, const Area& area) override;
  void AppendSettings(std::vector<float>& settings) const override;

 private:
  int ColumnCount(int childCount, float innerWidth) const;
};

}  // namespace engine
