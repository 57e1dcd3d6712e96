#include "game/scenes/upgrade_pages_builder.h"

#include <memory>
#include <string>

#include <glm/vec2.hpp>

#include "engine/render/sprite.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/core/game_manager.h"
#include "game/field/boss_info_logic.h"
#include "game/field/boss_info_view.h"
#include "game/scenes/scene_context.h"
#include "game/scenes/screen_canvas.h"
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

constexpr int kBossInfoSortOrder = 24;
constexpr int kDartInfoSortOrder = 25;
constexpr int kRoleSortOrder = 26;
// The default head and the heads of the bosses 11..14.
constexpr int kBossHeads = 5;
constexpr int kSlashes = 2;
constexpr engine::Color kPanelColor{0.12f, 0.1f, 0.18f, 0.95f};

// Every widget here sits about its parent's centre, `position` away from it.
GameObject& Widget(engine::World& world, const std::string& name, Transform& parent, vec2 size,
                   vec2 position) {
  GameObject& object = world.CreateObject(name, &parent);
  auto& rect = object.AddComponent<engine::RectTransform>();
  rect.sizeDelta = size;
  rect.anchoredPosition = position;
  return object;
}

engine::Image& ImageWidget(engine::World& world, const std::string& name, Transform& parent,
                           vec2 size, vec2 position, engine::Color color = {1, 1, 1, 1}) {
  auto& image = Widget(world, name, parent, size, position).AddComponent<engine::Image>();
  image.sprite = std::make_shared<const engine::Sprite>(name, size);
  image.color = color;
  image.raycastTarget = false;
  return image;
}

engine::Text& TextWidget(engine::World& world, const std::string& name, Transform& parent,
                         vec2 size, vec2 position, const std::string& content, int fontSize) {
  auto& text = Widget(world, name, parent, size, position).AddComponent<engine::Text>();
  text.text = content;
  text.fontSize = fontSize;
  text.raycastTarget = false;
  return text;
}

// Filled from the left, empty for now.
engine::Image& EmptyBar(engine::Image& image) {
  image.type = engine::Image::Type::Filled;
  image.fillMethod = engine::Image::FillMethod::Horizontal;
  image.SetFillAmount(0);
  return image;
}

// Takes the pointer through its own picture.
engine::Button& ButtonWidget(engine::World& world, const std::string& name, Transform& parent,
                             vec2 size, vec2 position, const std::string& label) {
  engine::Image& image = ImageWidget(world, name, parent, size, position);
  image.raycastTarget = true;
  TextWidget(world, "Text", image.transform(), size, {0, 0}, label, 44);
  return image.gameObject().AddComponent<engine::Button>();
}

// A hidden page canvas with a dim backdrop that takes every press, so the battle behind it
// cannot be touched while the page is open, and the page's panel.
Transform& PageCanvas(engine::World& world, const char* name, int sortingOrder,
                      const std::string& title) {
  Transform& root = *BuildScreenCanvas(world, name, sortingOrder);
  root.gameObject().SetActive(false);
  GameObject& backdrop = Widget(world, "bg", root, {0, 0}, {0, 0});
  auto& rect = *backdrop.GetComponent<engine::RectTransform>();
  rect.anchorMin = {0, 0};
  rect.anchorMax = {1, 1};
  auto& dim = backdrop.AddComponent<engine::Image>();
  dim.color = {0, 0, 0, 0.7f};
  ImageWidget(world, "panel", root, {920, 1240}, {0, 0}, kPanelColor);
  TextWidget(world, "title", root, {600, 100}, {0, 540}, title, 64);
  return root;
}

engine::Button& CloseButton(engine::World& world, Transform& root) {
  return ButtonWidget(world, "closeBtn", root, {110, 110}, {410, 570}, "X");
}

// A level column: "icon", "level", "attack" and, for the ninja page, "qualityText".
Transform& LevelGroup(engine::World& world, const std::string& name, Transform& root, float x,
                      bool withQuality) {
  Transform& group =
      ImageWidget(world, name, root, {380, 520}, {x, 180}, {1, 1, 1, 0.08f}).transform();
  ImageWidget(world, "icon", group, {220, 220}, {0, 110});
  TextWidget(world, "level", group, {360, 70}, {0, -50}, "Lv. 1", 48);
  TextWidget(world, "attack", group, {360, 60}, {0, -120}, "攻击: 0", 40);
  if (withQuality) TextWidget(world, "qualityText", group, {360, 60}, {0, -190}, "", 40);
  return group;
}

// The dart and ninja pages share their layout: current level, arrow, next level, progress,
// price and the two purchase buttons.
void BuildLevelUpWidgets(engine::World& world, Transform& root, LevelUpPageView& view,
                         bool withQuality) {
  view.currentGroup = LevelGroup(world, "currentGroup", root, -230, withQuality);
  ImageWidget(world, "arrow", root, {90, 90}, {0, 180});
  view.nextGroup = LevelGroup(world, "nextGroup", root, 230, withQuality);
  ImageWidget(world, "sliderBg", root, {640, 40}, {0, -160}, {0, 0, 0, 0.6f});
  view.slider = EmptyBar(ImageWidget(world, "slider", root, {640, 40}, {0, -160}));
  view.progress = TextWidget(world, "progress", root, {300, 60}, {0, -220}, "0/1", 36);
  ImageWidget(world, "coin", root, {70, 70}, {-120, -320});
  view.costText = TextWidget(world, "costText", root, {300, 80}, {40, -320}, "0", 52);
  view.levelUpButton = ButtonWidget(world, "levelUpButton", root, {340, 130}, {-200, -460}, "升级");
  view.videroButton =
      ButtonWidget(world, "videroButton", root, {340, 130}, {200, -460}, "视频升级");
  view.closeBtn = CloseButton(world, root);
}

engine::Canvas* BuildBossInfoPage(engine::World& world) {
  Transform& root = PageCanvas(world, "BossInfoCanvas", kBossInfoSortOrder, "BOSS奖励");
  auto& view = root.gameObject().AddComponent<BossInfoView>();
  Transform& maker = Widget(world, "maker", root, {440, 440}, {0, 230}).transform();
  view.maker = maker;
  view.bossHead = ImageWidget(world, "bossHead", maker, {400, 400}, {0, 0});
  for (int i = 0; i < kBossHeads; ++i) {
    view.bossHeadList.push_back(
        std::make_shared<const engine::Sprite>("bossHead_" + std::to_string(i), vec2{400, 400}));
  }
  view.bossHead->sprite = view.bossHeadList.front();
  for (int i = 0; i < kSlashes; ++i) {
    view.slashList.emplace_back(
        EmptyBar(ImageWidget(world, "slash" + std::to_string(i), maker, {460, 36},
                             {0, 60.0f - 120.0f * static_cast<float>(i)})));
  }
  view.levelText = TextWidget(world, "levelText", root, {640, 80}, {0, -40}, "", 56);
  ImageWidget(world, "coin1", root, {70, 70}, {-320, -170});
  view.moneyText1 = TextWidget(world, "moneyText1", root, {220, 80}, {-170, -170}, "0", 52);
  ImageWidget(world, "coin2", root, {70, 70}, {80, -170});
  view.moneyText2 = TextWidget(world, "moneyText2", root, {220, 80}, {230, -170}, "0", 52);
  view.getBtn = ButtonWidget(world, "getBtn", root, {340, 130}, {-200, -400}, "领取");
  view.videoBtn = ButtonWidget(world, "videoBtn", root, {340, 130}, {200, -400}, "三倍领取");
  view.closeBtn = CloseButton(world, root);
  root.gameObject().AddComponent<BossInfoLogic>().view = view;
  return root.gameObject().GetComponent<engine::Canvas>();
}

// The dart page (without quality texts) and the ninja page (with them).
template <class Logic, class View>
engine::Canvas* BuildLevelUpPage(engine::World& world, const char* name, int sortingOrder,
                                 const std::string& title, bool withQuality) {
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
  if (GameManager* manager = context.gameManager) {
    manager->bossInfoCanvas = boss;
    manager->dartInfoCanvas = dart;
    manager->roleCanvas = role;
  }
}

}  // namespace game
