#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/scene/component.h"
#include "engine/ui/alignment.h"
#include "engine/ui/rect_offset.h"

namespace engine {

class RectTransform;

// Places the active children (those with a RectTransform) of its object inside the object's
// own rectangle, less the padding. It takes over their anchors (set to the top left) and
// anchoredPosition, and keeps their pivots; children keep their size unless a derived group
// sets it. Lays out on Rebuild() and at LateUpdate when the children, their sizes, the group's
// size or its settings changed since the last layout, so animating a laid-out child is not
// undone every frame.
class LayoutGroup : public Component {
 public:
  using ChildAlignment = engine::Alignment;

  RectOffset padding;
  ChildAlignment childAlignment = ChildAlignment::UpperLeft;

  void Rebuild();
  void LateUpdate() override;

 protected:
  // Sizes and offsets are in canvas units from the group's top-left corner, y down.
  struct Area {
    glm::vec2 origin{0};  // the top left inside the padding
    glm::vec2 size{0};
  };

  virtual void Arrange(const std::vector<RectTransform*>& children, const Area& area) = 0;
  // Settings of the derived group that change its layout.
  virtual void AppendSettings(std::vector<float>& settings) const = 0;

  // How far into the free space a block is placed: x 0 left .. 1 right, y 0 top .. 1 bottom.
  glm::vec2 AlignmentFactors() const;
  // Puts the child with its top-left corner at `topLeft`.
  static void Place(RectTransform& child, glm::vec2 topLeft);
  // A row (axis 0) or a column (axis 1) of children, `spacing` apart.
  void ArrangeInLine(const std::vector<RectTransform*>& children, const Area& area, int axis,
                     float spacing) const;

 private:
  struct State {
    std::vector<uint64_t> children;
    std::vector<float> numbers;
    friend bool operator==(const State&, const State&) = default;
  };

  // Both fill buffers kept between frames: the check runs every frame and allocates nothing.
  void GatherActiveChildren();
  void TakeState(State& state) const;

  State laidOut_;
  State current_;
  std::vector<RectTransform*> children_;
  bool everLaidOut_ = false;
};

}  // namespace engine
