/*
 * Builds three hidden pages, each on its own canvas: the boss reward and two level-up pages that
 * share one layout. PageCanvas makes the common frame, the page's builder adds the widgets and
 * stores them in a view component, and the logic component comes last and is given that view. The
 * starting texts and empty bars are placeholders; no price or level is worked out here. The
 * canvases go to GameManager when the context has one.
 */
#include "game/scenes/upgrade_pages_builder.h"

#include <memory>
#include <string>

#include <glm/vec2.hpp>

#include "engine/render/sprite.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/art/monster_kinds.h"
#include "game/core/game_manager.h"
#include "game/field/boss_info_logic.h"
#include "game/field/boss_info_view.h"
#include "game/scenes/scene_context.h"
#include "game/scenes/screen_canvas.h"
#include "game/scenes/widget_builder.h"
#include "game/ui/dart_info_logic.h"
#include "game/ui/dart_info_view.h"
#include "game/ui/level_up_page_view.h"
#include "game/ui/role_info_logic.h"
#include "game/ui/role_info_view.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Transform;
using glm::vec2;

// All three lie under the wheel's 60 and the tips' 100, so a tip or banner still draws over an
// open page.
constexpr int kBossInfoSortOrder = 24;
constexpr int kDartInfoSortOrder = 25;
constexpr int kRoleSortOrder = 26;
// The default head and the heads of the bosses 11..14.
constexpr int kSlashes = 2;
constexpr engine::Color kPanelColor{0.12f, 0.1f, 0.18f, 0.95f};

// Filled from the left, empty for now.
engine::Image& EmptyBar(engine::Image& image) {
  MakeFilled(image).SetFillAmount(0);
  return image;
}

// A hidden page canvas with a dim backdrop that takes every press, so the battle behind it
// cannot be touched while the page is open, and the page's panel, which takes them too, as the
// other pages' panels do.
Transform& PageCanvas(engine::World& world, const char* name, int sortingOrder,
                      const std::string& title) {
  Transform& root = *BuildScreenCanvas(world, name, sortingOrder);
  // Switched off before anything is hung on it, so the page's widgets are built under an inactive
  // canvas.
  root.gameObject().SetActive(false);
  GameObject& backdrop = BuildStretchedWidget(world, "bg", root);
  auto& dim = backdrop.AddComponent<engine::Image>();
  dim.color = {0, 0, 0, 0.7f};
  // Centred, it spans 460 to each side and 620 up and down; the positions the callers pass are
  // measured from that same centre.
  BuildImageWidget(world, "panel", root, {920, 1240}, {0, 0}, kPanelColor, true);
  BuildTextWidget(world, "title", root, {600, 100}, {0, 540}, title, 64);
  return root;
}

engine::Button& LabelledButton(engine::World& world, const std::string& name, Transform& parent,
                               vec2 size, vec2 position, const std::string& label) {
  return BuildLabelledButton(world, name, parent, kCentreAnchor, size, position, label, 44);
}

// Sits on the panel's top right corner: 410 + 55 = 465 and 570 + 55 = 625, 5 beyond the panel's
// edges at 460 and 620.
engine::Button& CloseButton(engine::World& world, Transform& root) {
  return LabelledButton(world, "closeBtn", root, {110, 110}, {410, 570}, "");
}

// A level column: "icon", "level", "attack" and, for the ninja page, "qualityText".
Transform& LevelGroup(engine::World& world, const std::string& name, Transform& root, float x,
                      bool withQuality) {
  // The children hang from the column, so their offsets count from its centre, not the page's:
  // qualityText's foot at -190 - 30 = -220 still fits the half height of 260.
  Transform& group =
      BuildImageWidget(world, name, root, {380, 520}, {x, 180}, {1, 1, 1, 0.08f}).transform();
  BuildImageWidget(world, "icon", group, {220, 220}, {0, 110});
  BuildTextWidget(world, "level", group, {360, 70}, {0, -50}, "Lv. 1", 48);
  BuildTextWidget(world, "attack", group, {360, 60}, {0, -120}, "攻击: 0", 40);
  if (withQuality) BuildTextWidget(world, "qualityText", group, {360, 60}, {0, -190}, "", 40);
  return group;
}

// The dart and ninja pages share their layout: current level, arrow, next level, progress,
// price and the two purchase buttons.
void BuildLevelUpWidgets(engine::World& world, Transform& root, LevelUpPageView& view,
                         bool withQuality) {
  // Columns 380 wide at -230 and 230 cover 40 to 420 on either side of the centre, inside the
  // panel's 460.
  view.currentGroup = LevelGroup(world, "currentGroup", root, -230, withQuality);
  BuildImageWidget(world, "arrow", root, {90, 90}, {0, 180});
  view.nextGroup = LevelGroup(world, "nextGroup", root, 230, withQuality);
  // Same rectangle as the slider and built before it, so the dark track lies behind the bar and
  // shows where it is unfilled.
  BuildImageWidget(world, "sliderBg", root, {640, 40}, {0, -160}, {0, 0, 0, 0.6f});
  view.slider = EmptyBar(BuildImageWidget(world, "slider", root, {640, 40}, {0, -160}));
  view.progress = BuildTextWidget(world, "progress", root, {300, 60}, {0, -220}, "0/1", 36);
  BuildImageWidget(world, "coin", root, {70, 70}, {-120, -320});
  view.costText = BuildTextWidget(world, "costText", root, {300, 80}, {40, -320}, "0", 52);
  view.levelUpButton =
      LabelledButton(world, "levelUpButton", root, {340, 130}, {-200, -460}, "升级");
  view.videroButton =
      LabelledButton(world, "videroButton", root, {340, 130}, {200, -460}, "视频升级");
  view.closeBtn = CloseButton(world, root);
}

engine::Canvas* BuildBossInfoPage(engine::World& world) {
  Transform& root = PageCanvas(world, "BossInfoCanvas", kBossInfoSortOrder, "BOSS奖励");
  auto& view = root.gameObject().AddComponent<BossInfoView>();
  // A parent without a picture for the head and the slashes: moving or scaling it carries them
  // along.
  Transform& maker = BuildWidget(world, "maker", &root, {440, 440}, {0, 230}).transform();
  view.maker = maker;
  view.bossHead = BuildImageWidget(world, "bossHead", maker, {400, 400}, {0, 0});
  for (int i = 0; i < art::kBossHeads; ++i) {
    view.bossHeadList.push_back(
        std::make_shared<const engine::Sprite>("bossHead_" + std::to_string(i), vec2{400, 400}));
  }
  // Replaces the picture named after the widget with head 0. front() needs a non-empty list, so
  // art::kBossHeads must be at least 1.
  view.bossHead->sprite = view.bossHeadList.front();
  for (int i = 0; i < kSlashes; ++i) {
    // Slash 0 lies at y = 60 and slash 1 at 60 - 120 = -60, both across the head and empty at
    // first.
    view.slashList.emplace_back(
        EmptyBar(BuildImageWidget(world, "slash" + std::to_string(i), maker, {460, 36},
                                  {0, 60.0f - 120.0f * static_cast<float>(i)})));
  }
  view.levelText = BuildTextWidget(world, "levelText", root, {640, 80}, {0, -40}, "", 56);
  BuildImageWidget(world, "coin1", root, {70, 70}, {-320, -170});
  view.moneyText1 = BuildTextWidget(world, "moneyText1", root, {220, 80}, {-170, -170}, "0", 52);
  BuildImageWidget(world, "coin2", root, {70, 70}, {80, -170});
  view.moneyText2 = BuildTextWidget(world, "moneyText2", root, {220, 80}, {230, -170}, "0", 52);
  view.getBtn = LabelledButton(world, "getBtn", root, {340, 130}, {-200, -400}, "领取");
  view.videoBtn = LabelledButton(world, "videoBtn", root, {340, 130}, {200, -400}, "三倍领取");
  view.closeBtn = CloseButton(world, root);
  // Added once the view is filled, so the logic is never handed a half-built one.
  root.gameObject().AddComponent<BossInfoLogic>().view = view;
  return root.gameObject().GetComponent<engine::Canvas>();
}

// The dart page (without quality texts) and the ninja page (with them).
template <class Logic, class View>
engine::Canvas* BuildLevelUpPage(engine::World& world, const char* name, int sortingOrder,
                                 const std::string& title, bool withQuality) {
  // View must derive from LevelUpPageView for the shared widgets to be stored in it, and Logic
  // needs a view member that accepts it.
  Transform& root = PageCanvas(world, name, sortingOrder, title);
  auto& view = root.gameObject().AddComponent<View>();
  BuildLevelUpWidgets(world, root, view, withQuality);
  root.gameObject().AddComponent<Logic>().view = view;
  return root.gameObject().GetComponent<engine::Canvas>();
}

}  // namespace

void BuildUpgradePages(engine::World& world, SceneContext& context) {
  engine::Canvas* boss = BuildBossInfoPage(world);
  engine::Canvas* dart = BuildLevelUpPage<DartInfoLogic, DartInfoView>(
      world, "DartInfoCanvas", kDartInfoSortOrder, "飞镖", false);
  engine::Canvas* role = BuildLevelUpPage<RoleInfoLogic, RoleInfoView>(
      world, "RoleCanvas", kRoleSortOrder, "忍者", true);
  // Without a manager the pages are still built, but their canvases are handed to nobody; the
  // level builder, which sets it, has to run first.
  if (GameManager* manager = context.gameManager) {
    manager->bossInfoCanvas = boss;
    manager->dartInfoCanvas = dart;
    manager->roleCanvas = role;
  }
}

}  // namespace game
