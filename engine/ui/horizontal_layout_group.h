#pragma once

#include "engine/ui/layout_group.h"

namespace engine {

// A row of children, left to right, `spacing` apart; the childAlignment places the row as a
// block inside the padded rectangle and each child across it.
class HorizontalLayoutGroup : public LayoutGroup {
 public:
  float spacing = 0;

 protected:
  void Arrange(const std::vector<RectTransform*>& children, const Area& area) override;
  void AppendSettings(std::vector<float>& settings) const override;
};

}  // namespace engine
