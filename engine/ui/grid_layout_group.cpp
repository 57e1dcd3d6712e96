/*
 * Lays children out row by row. The column count is settled first, the row count and block size
 * follow from it, and the block is aligned before Place puts the children in their cells.
 */
#include "engine/ui/grid_layout_group.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/rect_transform.h"

namespace engine {

int GridLayoutGroup::ColumnCount(int childCount, float innerWidth) const {
  int columns = 1;
  if (constraint == Constraint::FixedColumnCount) {
    columns = std::max(1, constraintCount);
  } else if (cellSize.x + spacing.x > 0) {
    // A small allowance so that cells that fit exactly are not lost to rounding.
    const float fits = (innerWidth + spacing.x) / (cellSize.x + spacing.x) + 1e-4f;
    // Width 320 with cells of 100 and spacing 10 gives 330 / 110 = 3 columns.
    columns = std::max(1, static_cast<int>(std::floor(fits)));
  }
  // Capped at the child count so that a short single row is aligned by its real width.
  return std::max(1, std::min(columns, childCount));
}

void GridLayoutGroup::Arrange(const std::vector<RectTransform*>& children, const Area& area) {
  if (children.empty()) return;
  const int count = static_cast<int>(children.size());
  const int columns = ColumnCount(count, area.size.x);
  // Rounded up: 7 children in 3 columns take 3 rows.
  const int rows = (count + columns - 1) / columns;
  const glm::vec2 block =
      glm::vec2(columns, rows) * cellSize + glm::vec2(columns - 1, rows - 1) * spacing;
  const glm::vec2 start = area.origin + (area.size - block) * AlignmentFactors();
  for (int i = 0; i < count; ++i) {
    const glm::vec2 cell(i % columns, i / columns);
    // Must come before Place, which reads sizeDelta.
    children[i]->sizeDelta = cellSize;
    Place(*children[i], start + cell * (cellSize + spacing));
  }
}

void GridLayoutGroup::AppendSettings(std::vector<float>& settings) const {
  settings.insert(settings.end(),
                  {cellSize.x, cellSize.y, spacing.x, spacing.y, static_cast<float>(constraint),
                   static_cast<float>(constraintCount)});
}

}  // namespace engine
