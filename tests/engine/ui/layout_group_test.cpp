/*
 * Checks where row, column and grid groups put their children. The fixture builds a group and its
 * children, and TopLefts reads the result as corners measured from the group's own top left, with
 * y down. Two tests call Rebuild themselves; the last one runs engine frames instead, to see when
 * a group lays itself out again. The fixture tracks one group at a time, so a group must be made
 * before its children.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/grid_layout_group.h"
#include "engine/ui/horizontal_layout_group.h"
#include "engine/ui/vertical_layout_group.h"
#include "tests/engine/ui/ui_fixture.h"

namespace engine::testing {
namespace {

using Align = LayoutGroup::ChildAlignment;
using Corners = std::vector<glm::vec2>;

class LayoutGroupTest : public UiTest {
 protected:
  // A group's rectangle at the canvas's bottom left.
  template <class Group>
  Group& NewGroup(glm::vec2 size) {
    RectTransform& rect = Element(canvas, "group", {0, 0}, size);
    group = &rect;
    return rect.gameObject().AddComponent<Group>();
  }
  RectTransform& Child(glm::vec2 size, glm::vec2 pivot = {0, 0}) {
    RectTransform& rect =
        Element(group->gameObject(), "child" + std::to_string(children.size()), {}, size);
    rect.pivot = pivot;
    // Stretched anchors, to show the group takes them over.
    rect.anchorMax = {1, 1};
    children.push_back(&rect);
    return rect;
  }
  // Each active child's top-left corner inside the group, y down.
  Corners TopLefts() const {
    Corners corners;
    const UiRect outer = group->Rect();
    for (const RectTransform* child : children) {
      if (!child->gameObject().activeSelf()) continue;
      const UiRect r = child->Rect();
      corners.push_back({r.min.x - outer.min.x, outer.max.y - r.max.y});
    }
    return corners;
  }

  GameObject& canvas = NewCanvas();
  RectTransform* group = nullptr;
  std::vector<RectTransform*> children;
};

struct LineCase {
  Align alignment;
  Corners horizontal;
  Corners vertical;
};

// Children 50x40, 60x30 (centred pivot), an inactive 70x70 and 80x20, in a 500x300 group with
// padding left 10, top 5 and spacing 20.
TEST_F(LayoutGroupTest, RowsAndColumnsPlaceActiveChildrenInOrder) {
  // The middle row starts at 10 + (490 - 230) / 2 = 140, and its 40-high child at 5 + (295 - 40) /
  // 2 = 132.5. Across the line each child is aligned by its own size, so the tops differ within a
  // row.
  const LineCase cases[] = {
      {Align::UpperLeft, {{10, 5}, {80, 5}, {160, 5}}, {{10, 5}, {10, 65}, {10, 115}}},
      // Row: 230 wide in 490; column: 130 high in 295.
      {Align::MiddleCenter,
       {{140, 132.5f}, {210, 137.5f}, {290, 142.5f}},
       {{230, 87.5f}, {225, 147.5f}, {215, 197.5f}}},
      {Align::LowerRight,
       {{270, 260}, {340, 270}, {420, 280}},
       {{450, 170}, {440, 230}, {420, 280}}},
  };
  for (int vertical = 0; vertical < 2; ++vertical) {
    for (const LineCase& c : cases) {
      SCOPED_TRACE(::testing::Message()
                   << (vertical ? "column " : "row ") << static_cast<int>(c.alignment));
      // The pointers still held here belong to the group destroyed at the end of the round before.
      children.clear();
      LayoutGroup* layout = nullptr;
      if (vertical) {
        auto& g = NewGroup<VerticalLayoutGroup>({500, 300});
        g.spacing = 20;
        layout = &g;
      } else {
        auto& g = NewGroup<HorizontalLayoutGroup>({500, 300});
        g.spacing = 20;
        layout = &g;
      }
      layout->padding = {.left = 10, .top = 5};
      layout->childAlignment = c.alignment;
      Child({50, 40});
      Child({60, 30}, {.5f, .5f});
      Child({70, 70}).gameObject().SetActive(false);
      Child({80, 20});
      layout->Rebuild();
      EXPECT_EQ(TopLefts(), vertical ? c.vertical : c.horizontal);
      // Rows and columns place their children but keep their sizes, even for this one with its
      // centred pivot and stretched anchors.
      EXPECT_EQ(children[1]->size(), glm::vec2(60, 30));
      world.Destroy(group->gameObject());
    }
  }
}

TEST_F(LayoutGroupTest, GridsFillRowsOfCells) {
  auto& grid = NewGroup<GridLayoutGroup>({320, 400});
  grid.cellSize = {100, 50};
  grid.spacing = {10, 10};
  for (int i = 0; i < 5; ++i) Child({7, 7});
  grid.Rebuild();  // 3 columns fit 320 exactly
  // The 7x7 children take on the cell size, and the fourth starts a new row at 50 + 10 = 60.
  EXPECT_EQ(TopLefts(), (Corners{{0, 0}, {110, 0}, {220, 0}, {0, 60}, {110, 60}}));
  EXPECT_EQ(children[0]->Rect().size(), glm::vec2(100, 50));

  grid.constraint = GridLayoutGroup::Constraint::FixedColumnCount;
  grid.constraintCount = 2;
  grid.childAlignment = Align::MiddleCenter;
  grid.Rebuild();  // a 210x170 block
  // Five children in 2 columns make 3 rows, so the block starts at ((320 - 210) / 2, (400 - 170) /
  // 2) = (55, 115). The lone last child keeps to the first column: the block is centred, not each
  // row.
  EXPECT_EQ(TopLefts(), (Corners{{55, 115}, {165, 115}, {55, 175}, {165, 175}, {55, 235}}));
}

TEST_F(LayoutGroupTest, ChangesToTheChildrenLayOutAgainAtTheEndOfTheFrame) {
  auto& row = NewGroup<HorizontalLayoutGroup>({500, 100});
  Child({50, 50});
  RectTransform& second = Child({50, 50});
  second.gameObject().SetActive(false);
  engine.Frame(1.0 / 60);
  EXPECT_EQ(TopLefts(), (Corners{{0, 0}}));

  second.gameObject().SetActive(true);
  engine.Frame(1.0 / 60);
  EXPECT_EQ(TopLefts(), (Corners{{0, 0}, {50, 0}}));

  // Nothing changed: an animation moving a child is left alone.
  second.anchoredPosition.y -= 30;
  engine.Frame(1.0 / 60);
  EXPECT_EQ(TopLefts(), (Corners{{0, 0}, {50, 30}}));

  Child({20, 20});
  row.spacing = 5;
  engine.Frame(1.0 / 60);
  // The new layout also puts the moved child back in the row: its y returns from 30 to 0, and the
  // spacing sets it at 50 + 5 = 55.
  EXPECT_EQ(TopLefts(), (Corners{{0, 0}, {55, 0}, {110, 0}}));
}

}  // namespace
}  // namespace engine::testing
