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
#include "game/scenes/result_page_builder.h"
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
// The card offsets in BuildCards are laid out for three, so another count needs new offsets there.
constexpr int kNinjaCards = 3;

// Anchors are fractions of the parent, x from left to right and y from bottom to top, so (1, 1) is
// the top right corner. Offsets from a top or right anchor are therefore negative to stay inside.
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

// A page button: its picture's symbol in the upper half, the label on the dark band the picture
// keeps for it along the bottom (28 % of the button's height, 15 % above its lower edge).
engine::Button& PageButton(engine::World& world, const std::string& name, Transform& parent,
                           const WidgetAnchor& anchor, vec2 size, vec2 position,
                           const std::string& label, int fontSize = 30) {
  engine::Button& button = ButtonWidget(world, name, parent, anchor, size, position, name);
  constexpr WidgetAnchor kAlongBottom{{0, 0}, {1, 0}, {0.5f, 0}};
  GameObject& band = BuildWidget(world, "Text", &button.transform(), kAlongBottom,
                                 {-16, size.y * 0.28f}, {0, size.y * 0.15f});
  AddWidgetText(band, label, fontSize).wrap = false;
  return button;
}

// The label fills the button.
engine::Button& LabelledButton(engine::World& world, const std::string& name, Transform& parent,
                               const WidgetAnchor& anchor, vec2 size, vec2 position,
                               const std::string& label) {
  // The widget's name doubles as its picture's name, so renaming a button also changes the sprite
  // it asks for.
  engine::Button& button = ButtonWidget(world, name, parent, anchor, size, position, name);
  AddWidgetText(BuildStretchedWidget(world, "Text", button.transform()), label, 32);
  return button;
}

void FillPictureLists(GamePrefab& prefab) {
  auto fill = [](std::vector<GamePrefab::Picture>& list, const std::string& stem, int count) {
    // A list that already has entries is kept whole, so pictures supplied earlier win over these.
    if (!list.empty()) return;
    // The index follows the stem: bigSkillSlider_ with a count of 3 gives bigSkillSlider_0 to
    // bigSkillSlider_2.
    for (int i = 0; i < count; ++i) list.push_back(Picture(stem + std::to_string(i)));
  };
  fill(prefab.bigSkillIconList, "bigSkillIcon_", 4);
  fill(prefab.bigSkillSliderList, "bigSkillSlider_", 3);
  fill(prefab.ninjaHeadIconList, "ninjaHead_", 4);
}

Transform& HudCanvas(engine::World& world, SceneContext& context) {
  // BuildGameScene has set the canvas by now; the fallback serves a context without one and
  // records the new object there for later builders.
  if (!context.hudCanvas) {
    GameObject& object = world.CreateObject("GameUICanvas");
    context.hudCanvas = &object.transform();
  }
  GameObject& object = context.hudCanvas->gameObject();
  // A canvas component that is already there keeps its own sorting order; the order is set only on
  // one added here.
  if (!object.GetComponent<engine::Canvas>()) {
    object.AddComponent<engine::Canvas>().sortingOrder = kHudSortingOrder;
  }
  return *context.hudCanvas;
}

// The top band: money, clock, stage label, focus count, pause, boss health. Its row reaches to
// within 2 % of the screen's top (35 of 1920); the counter's centre, where coins fly, stays at 85.
void BuildTopBar(engine::World& world, Transform& root, GameUIView& view) {
  GameObject& moneyGroup = BuildWidget(world, "moneyGroup", &root, kTopLeft, {360, 100}, {30, -35});
  AddWidgetImage(moneyGroup, "moneyBg", {0, 0, 0, 0.45f});
  AddWidgetImage(BuildWidget(world, "moneyIcon", &moneyGroup.transform(), kLeft, {72, 72}, {10, 0}),
                 "coin");
  view.moneyText = BuildTextWidget(world, "moneyText", moneyGroup.transform(), kLeft, {260, 80},
                                   {95, 0}, "0", 48);
  view.moneyText->alignment = engine::Alignment::MiddleLeft;

  view.timeText = BuildTextWidget(world, "timeText", root, kTop, {300, 100}, {0, -35}, "00:30", 60);
  // The low-time pulse: a big red copy of the clock swelling over it, off the field.
  view.timeText2 = BuildTextWidget(world, "timeText2", root, kTop, {420, 120}, {0, -25}, "", 80);
  view.timeText2->color = {1, 0.25f, 0.2f, 0};
  view.currentLevelText =
      BuildTextWidget(world, "currentLevelText", root, kTop, {500, 90}, {0, -140}, "", 56);
  view.currentLevelText->color.w = 0;

  // The focus count with its target, left of a pause button big enough for a thumb.
  GameObject& focusGroup =
      BuildWidget(world, "focusGroup", &root, kTopRight, {240, 100}, {-180, -35});
  AddWidgetImage(focusGroup, "focusBg", {0, 0, 0, 0.45f});
  AddWidgetImage(BuildWidget(world, "focusIcon", &focusGroup.transform(), kLeft, {72, 72}, {10, 0}),
                 "focusIcon");
  view.focusCount = BuildTextWidget(world, "focusCount", focusGroup.transform(), kLeft, {140, 80},
                                    {90, 0}, "0", 48);
  view.pauseBtn =
      ButtonWidget(world, "pauseBtn", root, kTopRight, {130, 130}, {-25, -20}, "pauseBtn");

  GameObject& timeAddTip =
      BuildWidget(world, "timeAddTipGroup", &root, kTop, {320, 100}, {300, -145});
  view.timeAddTipGroup = timeAddTip.transform();
  GameObject& timeAddIcon =
      BuildWidget(world, "timeAddIcon", &timeAddTip.transform(), kLeft, {70, 70}, {0, 0});
  AddWidgetImage(timeAddIcon, "clock");
  view.timeAddIcon = timeAddIcon.transform();
  // Jade under a thick ink edge, so it reads over the palest sky.
  view.timeAddText = BuildTextWidget(world, "timeAddText", timeAddTip.transform(), kLeft, {240, 90},
                                     {80, 0}, "+20秒", 56);
  view.timeAddText->color = {0.18f, 0.75f, 0.44f, 1};
  view.timeAddText->outlineWidth = 7;
  timeAddTip.SetActive(false);

  GameObject& bossHp = BuildWidget(world, "bossHpParent", &root, kTop, {760, 60}, {40, -240});
  AddWidgetImage(bossHp, "bossHpBg", {0.1f, 0.1f, 0.1f, 0.8f});
  view.bossHpParent = bossHp.transform();
  view.bossHpSlider = MakeFilled(AddWidgetImage(
      BuildWidget(world, "bossHpSlider", &bossHp.transform(), kStretch, {-12, -12}), "bossHpFill"));
  view.bossHpSlider->color = {0.9f, 0.15f, 0.15f, 1};
  // The boss's head sits on the bar's left end, larger than the bar, so the bar reads as its.
  view.bossHpHead = AddWidgetImage(
      BuildWidget(world, "bossHpHead", &bossHp.transform(), kLeft, {130, 130}, {-80, 0}),
      "bossHead_0");
  bossHp.SetActive(false);
}

// The right column of page buttons, between the low-time band and the bottom HUD and right of
// the right-hand ninja; the boss reward button on the left, a little larger for its longer label.
void BuildPageButtons(engine::World& world, Transform& root, GameUIView& view) {
  const vec2 size{124, 124};
  view.skillBookBtn = PageButton(world, "skillBookBtn", root, kRight, size, {-20, 494}, "忍术", 28);
  view.dartInfoBtn = PageButton(world, "dartInfoBtn", root, kRight, size, {-20, 358}, "飞镖", 28);
  view.bigSkillBtn = PageButton(world, "bigSkillBtn", root, kRight, size, {-20, 222}, "奥义", 28);
  view.tanlentBtn = PageButton(world, "tanlentBtn", root, kRight, size, {-20, 86}, "天赋", 28);
  view.bossInfoBtn =
      PageButton(world, "bossInfoBtn", root, kLeft, {170, 170}, {20, 300}, "BOSS奖励", 28);
  view.bossInfoBtn->gameObject().SetActive(false);
}

// The bottom HUD, from the screen's edge up (canvas units): the cards 32..372 (within 2 % of the
// edge), the tip arrows over them 390..480 with their bob, the power bar 490..550 with the
// ultimate button at its right end, clear of the right card's arrow. Nothing reaches above 600,
// under the ninjas' feet.
constexpr float kCardsBottom = 22;
constexpr float kArrowsBottom = 390;
constexpr float kPowerBarBottom = 490;
constexpr float kPowerBarHeight = 60;
constexpr float kBigDartButtonSize = 150;

// The power bar with the ultimate button, above the cards and their arrows.
void BuildPowerGroup(engine::World& world, Transform& root, GameUIView& view) {
  GameObject& power = BuildWidget(world, "powerParent", &root, kBottom, {840, kPowerBarHeight},
                                  {-70, kPowerBarBottom});
  view.powerParent = power.transform();
  GameObject& frame = BuildWidget(world, "powerSlider", &power.transform(), kStretch, {0, 0});
  view.powerSlider = AddWidgetImage(frame, "powerFrame", {0, 0, 0, 0.35f});
  view.sliderImg = MakeFilled(
      AddWidgetImage(BuildWidget(world, "sliderImg", &frame.transform(), kStretch, {-10, -10}),
                     "bigSkillSlider_0"));
  view.sliderImg->SetFillAmount(0);
  const float buttonBottom = kPowerBarBottom + (kPowerBarHeight - kBigDartButtonSize) / 2;
  view.bigDartBtn =
      ButtonWidget(world, "bigDartBtn", root, kBottom, {kBigDartButtonSize, kBigDartButtonSize},
                   {455, buttonBottom}, "bigDartBtn");
  view.bigSkillIcon = AddWidgetImage(
      BuildWidget(world, "bigSkillIcon", &view.bigDartBtn->transform(), kStretch, {-20, -20}),
      "bigSkillIcon_0");
}

// One card per ninja position along the bottom, each with its tip arrow above it.
void BuildCards(engine::World& world, Transform& root, GameUIView& view) {
  GameObject& group =
      BuildWidget(world, "levelUpGroup", &root, kBottom, {1020, 360}, {0, kCardsBottom});
  view.levelUpGroup = group.transform();
  for (int i = 0; i < kNinjaCards; ++i) {
    const float x = (static_cast<float>(i) - 1.0f) * 340.0f;
    GameObject& card = BuildWidget(world, "card" + std::to_string(i), &group.transform(), kCenter,
                                   {320, 340}, {x, 0});
    // The card's back is the reroll button; the head on top opens the ninja page.
    GameObject& bg3 = BuildWidget(world, "bg3", &card.transform(), kStretch, {0, 0});
    // Solid, in the shade the see-through card had over the floor: nothing of the field behind
    // it is drawn then.
    AddWidgetImage(bg3, "cardBg", {0.19f, 0.21f, 0.27f, 1}, true);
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

    GameObject& arrow = BuildWidget(world, "arrow" + std::to_string(i), &root, kBottom, {70, 80},
                                    {x, kArrowsBottom});
    view.arrowList.emplace_back(AddWidgetImage(arrow, "tipArrow"));
    arrow.SetActive(false);
  }

  GameObject& role = BuildWidget(world, "roleInfoPage", &root, kBottom, {360, 220}, {0, 620});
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

  BuildResultPage(world, root, view);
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
  // Added once the view has its widgets and while the canvas is still inactive, so the logic is
  // wired up before the HUD is first shown.
  auto& logic = canvas.AddComponent<GameUILogic>();
  logic.view = view;

  // Both steps are optional: without a GamePrefab the icon lists are not filled here, and without
  // a game manager in the context the canvas is handed to nobody.
  if (GamePrefab* prefab = GamePrefab::InstanceOrNull()) FillPictureLists(*prefab);
  if (GameManager* manager = context.gameManager) {
    manager->gameUICanvas = canvas.GetComponent<engine::Canvas>();
  }
}

}  // namespace game
