#pragma once

#include "engine/ui/layout_group.h"

namespace engine {

// A column of children, top to bottom, `spacing` apart; the childAlignment places the column as a
// block inside the padded rectangle and each child across it.
class VerticalLayoutGroup : public LayoutGroup {
 public:
  float spacing = 0;

 protected:
  void Arrange(const std::vector<RectTransform*>& children, const Area& area) override;
  void AppendSettings(std::vector<float>& settings) const override;
};

}  // namespace engine
