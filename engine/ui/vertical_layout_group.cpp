/*
 * Leaves the placing to ArrangeInLine and reports spacing, the one setting this class adds,
 * through AppendSettings.
 */
#include "engine/ui/vertical_layout_group.h"

namespace engine {

void VerticalLayoutGroup::Arrange(const std::vector<RectTransform*>& children, const Area& area) {
  ArrangeInLine(children, area, 1, spacing);
}

void VerticalLayoutGroup::AppendSettings(std::vector<float>& settings) const {
  settings.push_back(spacing);
}

}  // namespace engine
