#include "game/scenes/hud_builder.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/render/sprite.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/game_manager.h"
#include "game/core/game_prefab.h"
#include "game/scenes/scene_context.h"
#include "game/scenes/widget_builder.h"
#include "game/ui/aim_marker_tracker.h"
#include "game/ui/game_ui_logic.h"
#include "game/ui/game_ui_view.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Transform;
using glm::vec2;

// Drawn above the field and the touch surface, below the tips and the pages.
constexpr int kHudSortingOrder = 10;
// Money fly labels that can be in the air at once; a further spend shows none.
constexpr int kMoneyFlyLabels = 6;
constexpr int kNinjaCards = 3;

constexpr WidgetAnchor kCenter = kCentreAnchor;
constexpr WidgetAnchor kTop = AnchorAt({0.5f, 1});
constexpr WidgetAnchor kTopLeft = AnchorAt({0, 1});
constexpr WidgetAnchor kTopRight = AnchorAt({1, 1});
constexpr WidgetAnchor kBottom = AnchorAt({0.5f, 0});
constexpr WidgetAnchor kRight = AnchorAt({1, 0.5f});
constexpr WidgetAnchor kLeft = AnchorAt({0, 0.5f});
constexpr WidgetAnchor kStretch = kStretchAnchor;

std::shared_ptr<const engine::Sprite> Picture(const std::string& name, vec2 size = {64, 64}) {
  return std::make_shared<const engine::Sprite>(name, size);
}

engine::Button& ButtonWidget(engine::World& world, const std::string& name, Transform& parent,
                             const WidgetAnchor& anchor, vec2 size, vec2 position,
                             const std::string& picture) {
  return AddWidgetButton(BuildWidget(world, name, &parent, anchor, size, position), picture);
}

// The label fills the button.
engine::Button& LabelledButton(engine::World& world, const std::string& name, Transform& parent,
                               const WidgetAnchor& anchor, vec2 size, vec2 position,
                               const std::string& label) {
  engine::Button& button = ButtonWidget(world, name, parent, anchor, size, position, name);
  AddWidgetText(BuildStretchedWidget(world, "Text", button.transform()), label, 32);
  return button;
}

void FillPictureLists(GamePrefab& prefab) {
  auto fill = [](std::vector<GamePrefab::Picture>& list, const std::string& stem, int count) {
    if (!list.empty()) return;
    for (int i = 0; i < count; ++i) list.push_back(Picture(stem + std::to_string(i)));
  };
  fill(prefab.bigSkillIconList, "bigSkillIcon_", 4);
  fill(prefab.bigSkillSliderList, "bigSkillSlider_", 3);
  fill(prefab.ninjaHeadIconList, "ninjaHead_", 4);
}

Transform& HudCanvas(engine::World& world, SceneContext& context) {
  if (!context.hudCanvas) {
    GameObject& object = world.CreateObject("GameUICanvas");
    context.hudCanvas = &object.transform();
  }
  GameObject& object = context.hudCanvas->gameObject();
  if (!object.GetComponent<engine::Canvas>()) {
    object.AddComponent<engine::Canvas>().sortingOrder = kHudSortingOrder;
  }
  return *context.hudCanvas;
}

// The top band: money, clock, stage label, focus count, pause, boss health.
void BuildTopBar(engine::World& world, Transform& root, GameUIView& view) {
  GameObject& moneyGroup = BuildWidget(world, "moneyGroup", &root, kTopLeft, {360, 90}, {30, -40});
  AddWidgetImage(moneyGroup, "moneyBg", {0, 0, 0, 0.45f});
  AddWidgetImage(BuildWidget(world, "moneyIcon", &moneyGroup.transform(), kLeft, {72, 72}, {10, 0}),
                 "coin");
  view.moneyText = BuildTextWidget(world, "moneyText", moneyGroup.transform(), kLeft, {260, 80},
                                   {95, 0}, "0", 48);
  view.moneyText->alignment = engine::Alignment::MiddleLeft;

  view.timeText = BuildTextWidget(world, "timeText", root, kTop, {300, 90}, {0, -40}, "00:30", 60);
  view.timeText2 =
      BuildTextWidget(world, "timeText2", root, kCenter, {600, 300}, {0, 300}, "", 200);
  view.timeText2->color = {1, 0.25f, 0.2f, 0};
  view.currentLevelText =
      BuildTextWidget(world, "currentLevelText", root, kTop, {500, 90}, {0, -140}, "", 56);
  view.currentLevelText->color.w = 0;

  GameObject& focusGroup =
      BuildWidget(world, "focusGroup", &root, kTopRight, {260, 90}, {-150, -40});
  AddWidgetImage(focusGroup, "focusBg", {0, 0, 0, 0.45f});
  view.focusCount = BuildTextWidget(world, "focusCount", focusGroup.transform(), kStretch, {0, 0},
                                    {0, 0}, "0", 48);
  view.pauseBtn =
      ButtonWidget(world, "pauseBtn", root, kTopRight, {100, 100}, {-30, -35}, "pauseBtn");

  GameObject& timeAddTip =
      BuildWidget(world, "timeAddTipGroup", &root, kTop, {300, 90}, {300, -150});
  view.timeAddTipGroup = timeAddTip.transform();
  GameObject& timeAddIcon =
      BuildWidget(world, "timeAddIcon", &timeAddTip.transform(), kLeft, {70, 70}, {0, 0});
  AddWidgetImage(timeAddIcon, "clock");
  view.timeAddIcon = timeAddIcon.transform();
  view.timeAddText = BuildTextWidget(world, "timeAddText", timeAddTip.transform(), kLeft, {220, 80},
                                     {80, 0}, "+20秒", 44);
  view.timeAddText->color = {0.4f, 1, 0.4f, 1};
  timeAddTip.SetActive(false);

  GameObject& bossHp = BuildWidget(world, "bossHpParent", &root, kTop, {800, 60}, {0, -240});
  AddWidgetImage(bossHp, "bossHpBg", {0.1f, 0.1f, 0.1f, 0.8f});
  view.bossHpParent = bossHp.transform();
  view.bossHpSlider = MakeFilled(AddWidgetImage(
      BuildWidget(world, "bossHpSlider", &bossHp.transform(), kStretch, {-12, -12}), "bossHpFill"));
  view.bossHpSlider->color = {0.9f, 0.15f, 0.15f, 1};
  bossHp.SetActive(false);
}

// The right column of page buttons and the boss reward button on the left.
void BuildPageButtons(engine::World& world, Transform& root, GameUIView& view) {
  const vec2 size{150, 150};
  view.skillBookBtn = LabelledButton(world, "skillBookBtn", root, kRight, size, {-20, 300}, "忍术");
  view.dartInfoBtn = LabelledButton(world, "dartInfoBtn", root, kRight, size, {-20, 130}, "飞镖");
  view.bigSkillBtn = LabelledButton(world, "bigSkillBtn", root, kRight, size, {-20, -40}, "奥义");
  view.tanlentBtn = LabelledButton(world, "tanlentBtn", root, kRight, size, {-20, -210}, "天赋");
  view.bossInfoBtn = LabelledButton(world, "bossInfoBtn", root, kLeft, size, {20, 300}, "BOSS奖励");
  view.bossInfoBtn->gameObject().SetActive(false);
}

// The power bar with the ultimate button, above the cards.
void BuildPowerGroup(engine::World& world, Transform& root, GameUIView& view) {
  GameObject& power = BuildWidget(world, "powerParent", &root, kBottom, {700, 70}, {-80, 470});
  view.powerParent = power.transform();
  GameObject& frame = BuildWidget(world, "powerSlider", &power.transform(), kStretch, {0, 0});
  view.powerSlider = AddWidgetImage(frame, "powerFrame", {0, 0, 0, 0.35f});
  view.sliderImg = MakeFilled(
      AddWidgetImage(BuildWidget(world, "sliderImg", &frame.transform(), kStretch, {-10, -10}),
                     "bigSkillSlider_0"));
  view.sliderImg->SetFillAmount(0);
  view.bigDartBtn =
      ButtonWidget(world, "bigDartBtn", root, kBottom, {180, 180}, {420, 415}, "bigDartBtn");
  view.bigSkillIcon = AddWidgetImage(
      BuildWidget(world, "bigSkillIcon", &view.bigDartBtn->transform(), kStretch, {-20, -20}),
      "bigSkillIcon_0");
}

// One card per ninja position along the bottom, each with its tip arrow above it.
void BuildCards(engine::World& world, Transform& root, GameUIView& view) {
  GameObject& group = BuildWidget(world, "levelUpGroup", &root, kBottom, {1020, 360}, {0, 60});
  view.levelUpGroup = group.transform();
  for (int i = 0; i < kNinjaCards; ++i) {
    const float x = (static_cast<float>(i) - 1.0f) * 340.0f;
    GameObject& card = BuildWidget(world, "card" + std::to_string(i), &group.transform(), kCenter,
                                   {320, 340}, {x, 0});
    // The card's back is the reroll button; the head on top opens the ninja page.
    GameObject& bg3 = BuildWidget(world, "bg3", &card.transform(), kStretch, {0, 0});
    AddWidgetImage(bg3, "cardBg", {0.15f, 0.15f, 0.25f, 0.85f}, true);
    bg3.AddComponent<engine::Button>();
    GameObject& icon = BuildWidget(world, "icon", &card.transform(), kTop, {180, 180}, {0, -20});
    AddWidgetImage(icon, "ninjaHead_0", {1, 1, 1, 1}, true);
    icon.AddComponent<engine::Button>();
    GameObject& sliderBg =
        BuildWidget(world, "sliderBg", &card.transform(), kBottom, {260, 24}, {0, 110});
    AddWidgetImage(sliderBg, "cardSliderBg", {0, 0, 0, 0.6f});
    MakeFilled(AddWidgetImage(
                   BuildWidget(world, "slider", &card.transform(), kBottom, {260, 24}, {0, 110}),
                   "cardSlider"))
        .SetFillAmount(0);
    BuildTextWidget(world, "levelText", card.transform(), kTopRight, {90, 50}, {-10, -10}, "1", 36);
    BuildTextWidget(world, "skillNameText", card.transform(), kBottom, {300, 60}, {0, 30}, "", 36);

    GameObject& arrow =
        BuildWidget(world, "arrow" + std::to_string(i), &root, kBottom, {70, 80}, {x, 430});
    view.arrowList.emplace_back(AddWidgetImage(arrow, "tipArrow"));
    arrow.SetActive(false);
  }

  GameObject& role = BuildWidget(world, "roleInfoPage", &root, kBottom, {360, 220}, {0, 520});
  AddWidgetImage(role, "roleInfoBg", {0, 0, 0, 0.8f});
  BuildTextWidget(world, "level", role.transform(), kTop, {320, 60}, {0, -10}, "Lv.1", 40);
  BuildTextWidget(world, "attackValue", role.transform(), kCenter, {320, 60}, {0, 0}, "0", 36);
  BuildTextWidget(world, "speedValue", role.transform(), kBottom, {320, 60}, {0, 10}, "0", 36);
  view.roleInfoPage = role.transform();
  role.SetActive(false);

  GameObject& labels = BuildWidget(world, "moneyTipGroup", &root, kStretch, {0, 0});
  view.moneyTipGroup = labels.transform();
  for (int i = 0; i < kMoneyFlyLabels; ++i) {
    GameObject& label =
        BuildWidget(world, "moneyTip" + std::to_string(i), &labels.transform(), kCenter, {240, 70});
    label.AddComponent<engine::CanvasGroup>().blocksRaycasts = false;
    BuildTextWidget(world, "Text", label.transform(), kStretch, {0, 0}, {0, 0}, "", 44).color = {
        1, 0.85f, 0.2f, 1};
    label.SetActive(false);
  }
}

// The aim marker, the unused number group and the two full-screen pages.
void BuildOverlays(engine::World& world, Transform& root, GameUIView& view) {
  GameObject& aim = BuildWidget(world, "aim", &root, kCenter, {200, 200});
  // The disc shows only while a press aims.
  AddWidgetImage(BuildWidget(world, "bg", &aim.transform(), kStretch, {0, 0}), "aimBg",
                 {1, 1, 1, 0});
  AddWidgetImage(BuildWidget(world, "aim", &aim.transform(), kStretch, {0, 0}), "aim",
                 {1, 1, 1, 0});
  view.aim = aim.transform();
  aim.AddComponent<AimMarkerTracker>();

  view.numberGroup = BuildWidget(world, "numberGroup", &root, kStretch, {0, 0}).transform();

  GameObject& gameOver = BuildWidget(world, "gameOverPageParent", &root, kStretch, {0, 0});
  AddWidgetImage(gameOver, "pageDim", {0, 0, 0, 0.7f}, true);
  BuildTextWidget(world, "title", gameOver.transform(), kCenter, {800, 150}, {0, 300}, "游戏结束",
                  80);
  view.reStartBtn = LabelledButton(world, "reStartBtn", gameOver.transform(), kCenter, {400, 140},
                                   {0, -100}, "重新开始");
  view.reStartBtn_gameOver = LabelledButton(world, "reStartBtn_gameOver", gameOver.transform(),
                                            kCenter, {400, 140}, {0, -260}, "重新开始");
  view.closeBtn_gameOver = LabelledButton(world, "closeBtn_gameOver", gameOver.transform(),
                                          kTopRight, {100, 100}, {-40, -40}, "");
  view.gameOverPageParent = gameOver.transform();
  gameOver.SetActive(false);

  // The dim backdrop takes every press, so the battle behind cannot be touched.
  GameObject& page = BuildWidget(world, "valueChangePage", &root, kStretch, {0, 0});
  AddWidgetImage(page, "pageDim", {0, 0, 0, 0.7f}, true);
  view.nextBtn =
      ButtonWidget(world, "nextBtn", page.transform(), kBottom, {420, 150}, {0, 380}, "nextBtn");
  view.nextbtnText = AddWidgetImage(
      BuildWidget(world, "nextbtnText", &view.nextBtn->transform(), kStretch, {-40, -40}),
      "next_finish");
  view.nextBtnImgList = {Picture("next_finish", {340, 110}), Picture("next_fail", {340, 110})};
  view.valueChangePage = page.transform();
  page.SetActive(false);
}

}  // namespace

void BuildHud(engine::World& world, SceneContext& context) {
  Transform& root = HudCanvas(world, context);
  GameObject& canvas = root.gameObject();
  // Hidden until a run starts and shows it; that activation starts the arrow bobs, which need
  // the view already in place.
  canvas.SetActive(false);
  auto& view = canvas.AddComponent<GameUIView>();
  BuildTopBar(world, root, view);
  BuildPageButtons(world, root, view);
  BuildPowerGroup(world, root, view);
  BuildCards(world, root, view);
  BuildOverlays(world, root, view);
  auto& logic = canvas.AddComponent<GameUILogic>();
  logic.view = view;

  if (GamePrefab* prefab = GamePrefab::InstanceOrNull()) FillPictureLists(*prefab);
  if (GameManager* manager = context.gameManager) {
    manager->gameUICanvas = canvas.GetComponent<engine::Canvas>();
  }
}

}  // namespace game
