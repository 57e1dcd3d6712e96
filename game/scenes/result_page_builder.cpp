/*
 * Builds the hidden end-of-level page and hands its pieces to the view. The widgets nest page,
 * panel, ribbon and title, so each offset is read in its parent's rectangle. The images start out
 * as those of a finished level, and the paired picture lists hold what can be swapped in by style.
 * Nothing here shows the page or answers the button.
 */
#include "game/scenes/result_page_builder.h"

#include <memory>
#include <string>

#include "engine/render/sprite.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "game/scenes/widget_builder.h"
#include "game/ui/game_ui_view.h"

namespace game {
namespace {

using engine::GameObject;
using glm::vec2;

constexpr WidgetAnchor kTop = AnchorAt({0.5f, 1});
constexpr WidgetAnchor kBottom = AnchorAt({0.5f, 0});

// The panel sits a little above the middle: its foot stays well above the power bar.
constexpr vec2 kPanelSize{840, 860};
// The panel hangs from the page's centre, so its foot lies 860 / 2 - 80 = 350 below the middle.
constexpr vec2 kPanelOffset{0, 80};
// The ribbon overhangs the panel's top edge, as the battle's banners hang over the field.
constexpr vec2 kRibbonSize{1040, 300};
constexpr vec2 kTitleSize{640, 185};
constexpr vec2 kEmblemSize{380, 380};

GameUIView::Picture Picture(const std::string& name, vec2 size) {
  return std::make_shared<const engine::Sprite>(name, size);
}

}  // namespace

void BuildResultPage(engine::World& world, engine::Transform& root, GameUIView& view) {
  GameObject& page = BuildWidget(world, "valueChangePage", &root, kStretchAnchor, {0, 0});
  AddWidgetImage(page, "pageDim", {0, 0, 0, 0.7f}, true);

  GameObject& panel = BuildWidget(world, "panel", &page.transform(), kPanelSize, kPanelOffset);
  AddWidgetImage(panel, "pagePanel", {0.16f, 0.14f, 0.22f, 0.95f});

  view.resultEmblem = AddWidgetImage(
      BuildWidget(world, "emblem", &panel.transform(), kEmblemSize, {0, 10}), "resultEmblem_0");
  // Hung by its top edge and raised 130, the 300-high ribbon reaches 170 down into the panel, to
  // 260 above its centre; the emblem's top at 10 + 190 = 200 stays clear of it.
  GameObject& ribbon =
      BuildWidget(world, "ribbon", &panel.transform(), kTop, kRibbonSize, {0, 130});
  view.resultRibbon = AddWidgetImage(ribbon, "gameProgressBg_2");
  view.resultTitle = AddWidgetImage(
      BuildWidget(world, "title", &ribbon.transform(), kTitleSize, {0, 0}), "gameProgressText_2");

  view.nextBtn = AddWidgetButton(
      BuildWidget(world, "nextBtn", &panel.transform(), kBottom, {420, 150}, {0, 60}), "nextBtn");
  // A stretched widget's size is a margin: -40 each way makes this 380 by 110 on the 420 by 150
  // button. It hangs under view.nextBtn, which must be set first.
  view.nextbtnText = AddWidgetImage(
      BuildWidget(world, "nextbtnText", &view.nextBtn->transform(), kStretchAnchor, {-40, -40}),
      "next_finish");

  // By style: 0 a level finished, 1 a level failed.
  view.nextBtnImgList = {Picture("next_finish", {340, 110}), Picture("next_fail", {340, 110})};
  view.resultRibbonImgList = {Picture("gameProgressBg_2", kRibbonSize),
                              Picture("gameProgressBg_3", kRibbonSize)};
  view.resultTitleImgList = {Picture("gameProgressText_2", kTitleSize),
                             Picture("gameProgressText_3", kTitleSize)};
  view.resultEmblemImgList = {Picture("resultEmblem_0", kEmblemSize),
                              Picture("resultEmblem_1", kEmblemSize)};
  view.valueChangePage = page.transform();
  page.SetActive(false);
}

}  // namespace game
