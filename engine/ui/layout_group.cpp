/*
 * Lays children out only when something the layout depends on has changed. LateUpdate gathers the
 * active children, records their numbers in current_ and compares that with laidOut_, the record
 * kept from the last layout; a difference leads to Rebuild. Rebuild gathers again, hands the
 * padded area to the derived group's Arrange and then renews laidOut_. Derived groups work in
 * y-down offsets, which Place turns into anchored positions.
 */
#include "engine/ui/layout_group.h"

#include "engine/scene/game_object.h"
#include "engine/ui/rect_transform.h"

namespace engine {

void LayoutGroup::GatherActiveChildren() {
  children_.clear();
  for (Transform* child : transform().children()) {
    GameObject& object = child->gameObject();
    if (!object.activeSelf() || object.destroyed()) continue;
    if (auto* rect = object.GetComponent<RectTransform>()) children_.push_back(rect);
  }
}

// Reads children_, so GatherActiveChildren must run first. The children's anchoredPosition and
// Transform are not recorded, so moving a child alone starts no new layout; creationOrder makes a
// reordering show even among children of equal size.
void LayoutGroup::TakeState(State& state) const {
  const auto* own = gameObject().GetComponent<RectTransform>();
  const glm::vec2 size = own ? own->size() : glm::vec2(0);
  state.children.clear();
  state.numbers.assign({size.x, size.y, padding.left, padding.right, padding.top, padding.bottom,
                        static_cast<float>(childAlignment)});
  AppendSettings(state.numbers);
  for (const RectTransform* child : children_) {
    state.children.push_back(child->gameObject().creationOrder());
    state.numbers.insert(state.numbers.end(),
                         {child->sizeDelta.x, child->sizeDelta.y, child->pivot.x, child->pivot.y});
  }
}

void LayoutGroup::Rebuild() {
  GatherActiveChildren();
  const auto* own = gameObject().GetComponent<RectTransform>();
  const glm::vec2 size = own ? own->size() : glm::vec2(0);
  const Area area{{padding.left, padding.top},
                  size - glm::vec2(padding.left + padding.right, padding.top + padding.bottom)};
  Arrange(children_, area);
  // Taken after arranging: a group that sizes its children sees their new sizes as settled.
  TakeState(laidOut_);
  // The next frames' look fills its buffer as far: room now, so the look allocates nothing.
  current_.children.reserve(laidOut_.children.size());
  current_.numbers.reserve(laidOut_.numbers.size());
  everLaidOut_ = true;
}

void LayoutGroup::LateUpdate() {
  if (everLaidOut_) {
    GatherActiveChildren();
    TakeState(current_);
    if (current_ == laidOut_) return;
  }
  Rebuild();
}

glm::vec2 LayoutGroup::AlignmentFactors() const {
  const int index = static_cast<int>(childAlignment);
  // Integer division picks the row: index 5 gives 5 % 3 = 2 and 5 / 3 = 1, hence (1, 0.5).
  return {(index % 3) * 0.5f, (index / 3) * 0.5f};
}

void LayoutGroup::Place(RectTransform& child, glm::vec2 topLeft) {
  const glm::vec2 size = child.sizeDelta;
  // With both anchors on one point, sizeDelta is the child's whole size. Offsets flip to y up: a
  // 100 by 40 child with a centred pivot at topLeft (10, 20) gets (60, -40).
  child.anchorMin = child.anchorMax = {0, 1};
  child.anchoredPosition = {topLeft.x + child.pivot.x * size.x,
                            -(topLeft.y + (1 - child.pivot.y) * size.y)};
}

void LayoutGroup::ArrangeInLine(const std::vector<RectTransform*>& children, const Area& area,
                                int axis, float spacing) const {
  if (children.empty()) return;
  const int cross = 1 - axis;
  const glm::vec2 align = AlignmentFactors();
  // The empty case has returned already, since size() - 1 is unsigned and would wrap. Three
  // children 50 long with spacing 10 make 170; centred in 300 they start 65 in.
  float length = spacing * static_cast<float>(children.size() - 1);
  for (const RectTransform* child : children) length += child->sizeDelta[axis];
  float along = area.origin[axis] + (area.size[axis] - length) * align[axis];
  for (RectTransform* child : children) {
    glm::vec2 topLeft;
    topLeft[axis] = along;
    topLeft[cross] =
        area.origin[cross] + (area.size[cross] - child->sizeDelta[cross]) * align[cross];
    Place(*child, topLeft);
    along += child->sizeDelta[axis] + spacing;
  }
}

}  // namespace engine
