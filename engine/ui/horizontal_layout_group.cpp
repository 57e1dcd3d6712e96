/*
 * Feeds the shared line layout with axis 0 and reports its spacing, so changing that triggers a
 * new layout.
 */
#include "engine/ui/horizontal_layout_group.h"

namespace engine {

void HorizontalLayoutGroup::Arrange(const std::vector<RectTransform*>& children, const Area& area) {
  ArrangeInLine(children, area, 0, spacing);
}

void HorizontalLayoutGroup::AppendSettings(std::vector<float>& settings) const {
  settings.push_back(spacing);
}

}  // namespace engine
