/*
 * Builds the title screen under one canvas and records its widgets in a view that the menu's logic
 * then works with. Before the widgets are made, the shared prefab's map lists are topped up to one
 * entry per map button. The floor's renderers come from the field already in the context, so the
 * field has to be built before the menu for them to be found. A missing prefab, field or game
 * manager only skips the step that needs it.
 */
#include "game/scenes/menu_builder.h"

#include <memory>
#include <string>

#include <glm/vec2.hpp>

#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/sprite.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/game_manager.h"
#include "game/core/game_prefab.h"
#include "game/scenes/scene_context.h"
#include "game/scenes/screen_canvas.h"
#include "game/scenes/widget_builder.h"
#include "game/ui/main_ui_logic.h"
#include "game/ui/main_ui_view.h"

namespace game {
namespace {

using engine::Transform;
using glm::vec2;

// Above the battle HUD's order of 10, so the menu covers the HUD if both canvases are active.
constexpr int kMenuSortingOrder = 15;
// One button per map the floor can be dressed as.
constexpr int kMapButtons = 4;
constexpr float kMapButtonSize = 180;
constexpr float kMapButtonGap = 40;

// The returned group's transform is the parent for the block's widgets, so the view can treat them
// as one through the group.
engine::CanvasGroup& Group(engine::World& world, const std::string& name, Transform& parent,
                           vec2 size, vec2 position) {
  return BuildWidget(world, name, &parent, size, position).AddComponent<engine::CanvasGroup>();
}

// Each list is filled from its present size up, so entries already there stay and a second call
// adds nothing: a list of two gains only maps 2 and 3. The same index means the same map in all
// three lists.
void FillMapLists(GamePrefab& prefab) {
  for (int map = static_cast<int>(prefab.mapImgList.size()); map < kMapButtons; ++map) {
    prefab.mapImgList.push_back(
        std::make_shared<const engine::Sprite>("map_" + std::to_string(map), vec2{128, 128}));
  }
  for (int map = static_cast<int>(prefab.mapSelectedImgList.size()); map < kMapButtons; ++map) {
    prefab.mapSelectedImgList.push_back(std::make_shared<const engine::Sprite>(
        "map_selected_" + std::to_string(map), vec2{128, 128}));
  }
  // Each map's floor pattern carries its colours; the tint only evens out their brightness
  // under the light (the snow would glare, the basalt would sink into the ink).
  static const glm::vec4 kMapTints[kMapButtons] = {
      {1, 1, 1, 1}, {1, 0.98f, 0.95f, 1}, {0.92f, 0.94f, 0.98f, 1}, {1, 0.97f, 0.95f, 1}};
  // The tint table must keep one entry per map: with a larger kMapButtons the extra tints would be
  // zero, with no compile error.
  for (int map = static_cast<int>(prefab.mapMaterialList.size()); map < kMapButtons; ++map) {
    auto material =
        std::make_shared<engine::Material>("floor_map_" + std::to_string(map), kMapTints[map]);
    material->texture =
        std::make_shared<const engine::Sprite>("floor_pattern_" + std::to_string(map));
    material->tiled = true;
    prefab.mapMaterialList.push_back(std::move(material));
  }
}

// The floor's own mesh, then its tiles', in the field's order.
void CollectFloor(const SceneContext& context, MainUIView& view) {
  // Without a field root or a child named Floor the view's floor list stays empty.
  Transform* floor = context.fieldRoot ? context.fieldRoot->Find("Floor") : nullptr;
  if (!floor) return;
  if (auto* renderer = floor->gameObject().GetComponent<engine::MeshRenderer>()) {
    view.floorList.emplace_back(*renderer);
  }
  // Only direct children are looked at, and those without a renderer are skipped, so a position in
  // floorList is not a child index.
  for (size_t i = 0; i < floor->childCount(); ++i) {
    if (auto* renderer = floor->GetChild(i).gameObject().GetComponent<engine::MeshRenderer>()) {
      view.floorList.emplace_back(*renderer);
    }
  }
}

void BuildLogo(engine::World& world, Transform& canvas, MainUIView& view) {
  engine::CanvasGroup& logo = Group(world, "logoGroup", canvas, {900, 500}, {0, 500});
  view.logoGroup = logo;
  // The whole logo goes first, then its two parts, which lie over it: 380 wide at -200 and 200,
  // they span -390..-10 and 10..390 within its 800.
  view.logoList.emplace_back(BuildImageWidget(world, "logo", logo.transform(), {800, 300}, {0, 0}));
  view.logoList.emplace_back(
      BuildImageWidget(world, "logo_1", logo.transform(), {380, 160}, {-200, 0}));
  view.logoList.emplace_back(
      BuildImageWidget(world, "logo_2", logo.transform(), {380, 160}, {200, 0}));
  // The darts hang from the canvas, not from the logo group, so what is done to that group leaves
  // them alone.
  view.dart1 = BuildImageWidget(world, "dart1", canvas, {200, 200}, {-380, 820});
  view.dart2 = BuildImageWidget(world, "dart2", canvas, {200, 200}, {380, 820});
}

void BuildStartArea(engine::World& world, Transform& canvas, MainUIView& view) {
  engine::CanvasGroup& start = Group(world, "startGroup", canvas, {1080, 400}, {0, -350});
  view.startGroup = start;
  view.startBtn = BuildButtonWidget(world, "startBtn", start.transform(), {520, 180}, {0, 0});
  // Its label on top, apart from the picture that blinks.
  AddWidgetImage(BuildStretchedWidget(world, "startBtn_label", view.startBtn->transform()),
                 "startBtn_label");
  // A child of the canvas rather than of the start group; on the 1080x1920 layout its outer edges
  // at 500 and -940 leave 40 units to the right and 20 below.
  view.resetAllDataBtn =
      BuildButtonWidget(world, "resetAllDataBtn", canvas, {120, 120}, {440, -880});
  engine::Text& version =
      BuildTextWidget(world, "versionText", canvas, {400, 60}, {-320, -900}, "", 32);
  view.versionText = version;
}

void BuildMapButtons(engine::World& world, Transform& canvas, MainUIView& view) {
  // Four buttons and three gaps: 4 * 180 + 3 * 40 = 840.
  const float width = kMapButtons * kMapButtonSize + (kMapButtons - 1) * kMapButtonGap;
  engine::CanvasGroup& maps = Group(world, "mapGroup", canvas, {width, kMapButtonSize}, {0, -650});
  view.mapGroup = maps;
  for (int map = 0; map < kMapButtons; ++map) {
    // Positions are button centres measured from the group's middle: -420 + 90 = -330 for the
    // first, then steps of 220 to -110, 110 and 330.
    const float x = -width / 2 + kMapButtonSize / 2 +
                    static_cast<float>(map) * (kMapButtonSize + kMapButtonGap);
    // The view is given only the group; the buttons are its children, named map0 to map3.
    BuildButtonWidget(world, "map" + std::to_string(map), maps.transform(),
                      {kMapButtonSize, kMapButtonSize}, {x, 0});
  }
}

// Last, so it lies over every control of the menu and takes the pointer from them.
void BuildMask(engine::World& world, Transform& canvas, MainUIView& view) {
  engine::Image& mask =
      BuildImageWidget(world, "mask", canvas, {1080, 1920}, {0, 0}, {1, 1, 1, 1}, true);
  StretchOverParent(mask.gameObject());
  // Fully transparent, so switching the mask on darkens nothing until its alpha is raised.
  mask.color = {0, 0, 0, 0};
  view.mask = mask.transform();
  // Left active, it would keep the pointer from the menu as soon as the scene starts.
  mask.gameObject().SetActive(false);
}

}  // namespace

void BuildMainMenu(engine::World& world, SceneContext& context) {
  Transform& canvas = *BuildScreenCanvas(world, "MainUICanvas", kMenuSortingOrder);
  if (GamePrefab* prefab = GamePrefab::InstanceOrNull()) FillMapLists(*prefab);
  auto& view = canvas.gameObject().AddComponent<MainUIView>();
  BuildLogo(world, canvas, view);
  BuildStartArea(world, canvas, view);
  BuildMapButtons(world, canvas, view);
  BuildMask(world, canvas, view);
  CollectFloor(context, view);
  // Added after every widget and the floor are recorded, so the logic is not handed a half-filled
  // view.
  canvas.gameObject().AddComponent<MainUILogic>().view = view;
  if (GameManager* manager = context.gameManager) {
    manager->mainUICanvas = canvas.gameObject().GetComponent<engine::Canvas>();
  }
}

}  // namespace game
