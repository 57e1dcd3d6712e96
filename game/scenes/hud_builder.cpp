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
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/core/game_manager.h"
#include "game/core/game_prefab.h"
#include "game/scenes/scene_context.h"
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

// Anchor presets, as (anchorMin, anchorMax, pivot).
struct Anchor {
  vec2 min;
  vec2 max;
  vec2 pivot;
};
constexpr Anchor kCenter{{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}};
constexpr Anchor kTop{{0.5f, 1}, {0.5f, 1}, {0.5f, 1}};
constexpr Anchor kTopLeft{{0, 1}, {0, 1}, {0, 1}};
constexpr Anchor kTopRight{{1, 1}, {1, 1}, {1, 1}};
constexpr Anchor kBottom{{0.5f, 0}, {0.5f, 0}, {0.5f, 0}};
constexpr Anchor kRight{{1, 0.5f}, {1, 0.5f}, {1, 0.5f}};
constexpr Anchor kLeft{{0, 0.5f}, {0, 0.5f}, {0, 0.5f}};
constexpr Anchor kStretch{{0, 0}, {1, 1}, {0.5f, 0.5f}};

std::shared_ptr<const engine::Sprite> Picture(const std::string& name, vec2 size = {64, 64}) {
  return std::make_shared<const engine::Sprite>(name, size);
}

GameObject& Widget(engine::World& world, const std::string& name, Transform& parent,
                   const Anchor& anchor, vec2 size, vec2 position = {0, 0}) {
  GameObject& object = world.CreateObject(name, &parent);
  auto& rect = object.AddComponent<engine::RectTransform>();
  rect.anchorMin = anchor.min;
  rect.anchorMax = anchor.max;
  rect.pivot = anchor.pivot;
  // A stretched widget fills its parent; `size` is then the margin beyond it.
  rect.sizeDelta = size;
  rect.anchoredPosition = position;
  return object;
}

engine::Image& AddImage(GameObject& object, const std::string& picture,
                        engine::Color color = {1, 1, 1, 1}, bool takesInput = false) {
  auto& image = object.AddComponent<engine::Image>();
  auto* rect = object.GetComponent<engine::RectTransform>();
  image.sprite = Picture(picture, rect ? rect->sizeDelta : vec2{64, 64});
  image.color = color;
  image.raycastTarget = takesInput;
  return image;
}

engine::Image& FilledImage(GameObject& object, const std::string& picture,
                           engine::Image::FillMethod method) {
  engine::Image& image = AddImage(object, picture);
  image.type = engine::Image::Type::Filled;
  image.fillMethod = method;
  return image;
}

engine::Text& AddText(GameObject& object, const std::string& content, int fontSize,
                      engine::Color color = {1, 1, 1, 1}) {
  auto& text = object.AddComponent<engine::Text>();
  text.text = content;
  text.fontSize = fontSize;
  text.color = color;
  text.raycastTarget = false;
  return text;
}

engine::Text& TextWidget(engine::World& world, const std::string& name, Transform& parent,
                         const Anchor& anchor, vec2 size, vec2 position, const std::string& content,
                         int fontSize) {
  return AddText(Widget(world, name, parent, anchor, size, position), content, fontSize);
}

// A button takes the pointer through its own image.
engine::Button& ButtonWidget(engine::World& world, const std::string& name, Transform& parent,
                             const Anchor& anchor, vec2 size, vec2 position,
                             const std::string& picture) {
  GameObject& object = Widget(world, name, parent, anchor, size, position);
  AddImage(object, picture, {1, 1, 1, 1}, true);
  return object.AddComponent<engine::Button>();
}

engine::Button& LabelledButton(engine::World& world, const std::string& name, Transform& parent,
                               const Anchor& anchor, vec2 size, vec2 position,
                               const std::string& label) {
  engine::Button& button = ButtonWidget(world, name, parent, anchor, size, position, name);
  TextWidget(world, "Text", button.transform(), kStretch, {0, 0}, {0, 0}, label, 32);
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
  GameObject& moneyGroup = Widget(world, "moneyGroup", root, kTopLeft, {360, 90}, {30, -40});
  AddImage(moneyGroup, "moneyBg", {0, 0, 0, 0.45f});
  AddImage(Widget(world, "moneyIcon", moneyGroup.transform(), kLeft, {72, 72}, {10, 0}), "coin");
  view.moneyText =
      TextWidget(world, "moneyText", moneyGroup.transform(), kLeft, {260, 80}, {95, 0}, "0", 48);
  view.moneyText->alignment = engine::Alignment::MiddleLeft;

  view.timeText = TextWidget(world, "timeText", root, kTop, {300, 90}, {0, -40}, "00:30", 60);
  view.timeText2 = TextWidget(world, "timeText2", root, kCenter, {600, 300}, {0, 300}, "", 200);
  view.timeText2->color = {1, 0.25f, 0.2f, 0};
  view.currentLevelText =
      TextWidget(world, "currentLevelText", root, kTop, {500, 90}, {0, -140}, "", 56);
  view.currentLevelText->color.w = 0;

  GameObject& focusGroup = Widget(world, "focusGroup", root, kTopRight, {260, 90}, {-150, -40});
  AddImage(focusGroup, "focusBg", {0, 0, 0, 0.45f});
  view.focusCount =
      TextWidget(world, "focusCount", focusGroup.transform(), kStretch, {0, 0}, {0, 0}, "0", 48);
  view.pauseBtn =
      ButtonWidget(world, "pauseBtn", root, kTopRight, {100, 100}, {-30, -35}, "pauseBtn");

  GameObject& timeAddTip = Widget(world, "timeAddTipGroup", root, kTop, {300, 90}, {260, -40});
  view.timeAddTipGroup = timeAddTip.transform();
  GameObject& timeAddIcon =
      Widget(world, "timeAddIcon", timeAddTip.transform(), kLeft, {70, 70}, {0, 0});
  AddImage(timeAddIcon, "clock");
  view.timeAddIcon = timeAddIcon.transform();
  view.timeAddText = TextWidget(world, "timeAddText", timeAddTip.transform(), kLeft, {220, 80},
                                {80, 0}, "+20秒", 44);
  view.timeAddText->color = {0.4f, 1, 0.4f, 1};
  timeAddTip.SetActive(false);

  GameObject& bossHp = Widget(world, "bossHpParent", root, kTop, {800, 60}, {0, -240});
  AddImage(bossHp, "bossHpBg", {0.1f, 0.1f, 0.1f, 0.8f});
  view.bossHpParent = bossHp.transform();
  view.bossHpSlider =
      FilledImage(Widget(world, "bossHpSlider", bossHp.transform(), kStretch, {-12, -12}),
                  "bossHpFill", engine::Image::FillMethod::Horizontal);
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
  GameObject& power = Widget(world, "powerParent", root, kBottom, {700, 70}, {-80, 470});
  view.powerParent = power.transform();
  GameObject& frame = Widget(world, "powerSlider", power.transform(), kStretch, {0, 0});
  view.powerSlider = AddImage(frame, "powerFrame", {0, 0, 0, 0.5f});
  view.sliderImg = FilledImage(Widget(world, "sliderImg", frame.transform(), kStretch, {-10, -10}),
                               "bigSkillSlider_0", engine::Image::FillMethod::Horizontal);
  view.sliderImg->SetFillAmount(0);
  view.bigDartBtn =
      ButtonWidget(world, "bigDartBtn", root, kBottom, {180, 180}, {420, 415}, "bigDartBtn");
  view.bigSkillIcon =
      AddImage(Widget(world, "bigSkillIcon", view.bigDartBtn->transform(), kStretch, {-20, -20}),
               "bigSkillIcon_0");
}

// One card per ninja position along the bottom, each with its tip arrow above it.
void BuildCards(engine::World& world, Transform& root, GameUIView& view) {
  GameObject& group = Widget(world, "levelUpGroup", root, kBottom, {1020, 360}, {0, 60});
  view.levelUpGroup = group.transform();
  for (int i = 0; i < kNinjaCards; ++i) {
    const float x = (static_cast<float>(i) - 1.0f) * 340.0f;
    GameObject& card =
        Widget(world, "card" + std::to_string(i), group.transform(), kCenter, {320, 340}, {x, 0});
    // The card's back is the reroll button; the head on top opens the ninja page.
    GameObject& bg3 = Widget(world, "bg3", card.transform(), kStretch, {0, 0});
    AddImage(bg3, "cardBg", {0.15f, 0.15f, 0.25f, 0.85f}, true);
    bg3.AddComponent<engine::Button>();
    GameObject& icon = Widget(world, "icon", card.transform(), kTop, {180, 180}, {0, -20});
    AddImage(icon, "ninjaHead_0", {1, 1, 1, 1}, true);
    icon.AddComponent<engine::Button>();
    GameObject& sliderBg =
        Widget(world, "sliderBg", card.transform(), kBottom, {260, 24}, {0, 110});
    AddImage(sliderBg, "cardSliderBg", {0, 0, 0, 0.6f});
    FilledImage(Widget(world, "slider", card.transform(), kBottom, {260, 24}, {0, 110}),
                "cardSlider", engine::Image::FillMethod::Horizontal)
        .SetFillAmount(0);
    TextWidget(world, "levelText", card.transform(), kTopRight, {90, 50}, {-10, -10}, "1", 36);
    TextWidget(world, "skillNameText", card.transform(), kBottom, {300, 60}, {0, 30}, "", 36);

    GameObject& arrow =
        Widget(world, "arrow" + std::to_string(i), root, kBottom, {70, 80}, {x, 430});
    view.arrowList.emplace_back(AddImage(arrow, "tipArrow"));
    arrow.SetActive(false);
  }

  GameObject& role = Widget(world, "roleInfoPage", root, kBottom, {360, 220}, {0, 520});
  AddImage(role, "roleInfoBg", {0, 0, 0, 0.8f});
  TextWidget(world, "level", role.transform(), kTop, {320, 60}, {0, -10}, "Lv.1", 40);
  TextWidget(world, "attackValue", role.transform(), kCenter, {320, 60}, {0, 0}, "0", 36);
  TextWidget(world, "speedValue", role.transform(), kBottom, {320, 60}, {0, 10}, "0", 36);
  view.roleInfoPage = role.transform();
  role.SetActive(false);

  GameObject& labels = Widget(world, "moneyTipGroup", root, kStretch, {0, 0});
  view.moneyTipGroup = labels.transform();
  for (int i = 0; i < kMoneyFlyLabels; ++i) {
    GameObject& label =
        Widget(world, "moneyTip" + std::to_string(i), labels.transform(), kCenter, {240, 70});
    label.AddComponent<engine::CanvasGroup>().blocksRaycasts = false;
    TextWidget(world, "Text", label.transform(), kStretch, {0, 0}, {0, 0}, "", 44).color = {
        1, 0.85f, 0.2f, 1};
    label.SetActive(false);
  }
}

// The aim marker, the unused number group and the two full-screen pages.
void BuildOverlays(engine::World& world, Transform& root, GameUIView& view) {
  GameObject& aim = Widget(world, "aim", root, kCenter, {200, 200});
  AddImage(Widget(world, "bg", aim.transform(), kStretch, {0, 0}), "aimBg", {1, 1, 1, 0.3f});
  AddImage(Widget(world, "aim", aim.transform(), kStretch, {0, 0}), "aim", {1, 1, 1, 0});
  view.aim = aim.transform();

  view.numberGroup = Widget(world, "numberGroup", root, kStretch, {0, 0}).transform();

  GameObject& gameOver = Widget(world, "gameOverPageParent", root, kStretch, {0, 0});
  AddImage(gameOver, "pageDim", {0, 0, 0, 0.7f}, true);
  TextWidget(world, "title", gameOver.transform(), kCenter, {800, 150}, {0, 300}, "游戏结束", 80);
  view.reStartBtn = LabelledButton(world, "reStartBtn", gameOver.transform(), kCenter, {400, 140},
                                   {0, -100}, "重新开始");
  view.reStartBtn_gameOver = LabelledButton(world, "reStartBtn_gameOver", gameOver.transform(),
                                            kCenter, {400, 140}, {0, -260}, "重新开始");
  view.closeBtn_gameOver = LabelledButton(world, "closeBtn_gameOver", gameOver.transform(),
                                          kTopRight, {100, 100}, {-40, -40}, "X");
  view.gameOverPageParent = gameOver.transform();
  gameOver.SetActive(false);

  // The dim backdrop takes every press, so the battle behind cannot be touched.
  GameObject& page = Widget(world, "valueChangePage", root, kStretch, {0, 0});
  AddImage(page, "pageDim", {0, 0, 0, 0.7f}, true);
  view.nextBtn =
      ButtonWidget(world, "nextBtn", page.transform(), kBottom, {420, 150}, {0, 380}, "nextBtn");
  view.nextbtnText = AddImage(
      Widget(world, "nextbtnText", view.nextBtn->transform(), kStretch, {-40, -40}), "next_finish");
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
