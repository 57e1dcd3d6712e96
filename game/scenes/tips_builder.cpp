#include "game/scenes/tips_builder.h"

#include <cmath>
#include <memory>
#include <string>

#include <glm/trigonometric.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/render/sprite.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/game_manager.h"
#include "game/scenes/scene_context.h"
#include "game/scenes/screen_canvas.h"
#include "game/scenes/widget_builder.h"
#include "game/ui/circle_draw_logic.h"
#include "game/ui/circle_draw_view.h"
#include "game/ui/coroutine_manager.h"
#include "game/ui/tips_ui_logic.h"
#include "game/ui/tips_ui_view.h"

namespace game {
namespace {

// Above the HUD and every page.
constexpr int kTipsSortOrder = 100;
// Above the HUD, below the tips that the wheel's prizes show.
constexpr int kWheelSortOrder = 60;
constexpr int kBannerTypes = 4;
constexpr int kStars = 8;
constexpr int kWheelSectors = 6;

std::shared_ptr<const engine::Sprite> Picture(const std::string& name, glm::vec2 size) {
  return std::make_shared<const engine::Sprite>(name, size);
}

// Most pictures here are shown over the game and let the pointer through.
engine::Image& Overlay(engine::World& world, engine::Transform& parent, const std::string& name,
                       glm::vec2 size, glm::vec2 position = {0, 0}) {
  return BuildImageWidget(world, name, parent, size, position, {1, 1, 1, 1}, false);
}

engine::Button& ButtonAt(engine::World& world, engine::Transform& parent, const std::string& name,
                         glm::vec2 size, glm::vec2 position, const std::string& label) {
  return BuildLabelledButton(world, name, parent, kCentreAnchor, size, position, label, 44);
}

void BuildTipsCanvas(engine::World& world, SceneContext& context) {
  engine::Transform& root = *BuildScreenCanvas(world, "TipsCanvas", kTipsSortOrder);
  engine::GameObject& canvas = root.gameObject();
  auto& view = canvas.AddComponent<TipsUIView>();
  auto& logic = canvas.AddComponent<TipsUILogic>();
  logic.view = view;

  // Tips and banners only dim the game: a hold on the field or a tap on a page goes through.
  engine::Image& pageBg =
      AddWidgetImage(BuildStretchedWidget(world, "pageBg", root), "pageBg", {0, 0, 0, 0}, false);
  pageBg.gameObject().SetActive(false);
  view.pageBg = pageBg;

  // The ultimate banner waits off screen on either side and slides to the middle: beyond the edge
  // of the widest canvas (1440 at 3:4) by its own half width.
  engine::GameObject& bigSkill = BuildStretchedWidget(world, "bigSkillTipsParent", root);
  view.bigSkillTipsParent = bigSkill.transform();
  engine::Image& bigSkillBg = Overlay(world, bigSkill.transform(), "bigSkillBg", {1080, 360});
  bigSkillBg.transform().SetLocalPosition({-1800, 0, 0});
  view.bigSkillBg = bigSkillBg;
  engine::Image& bigSkillName = Overlay(world, bigSkill.transform(), "bigSkillName", {720, 200});
  bigSkillName.transform().SetLocalPosition({1800, 0, 0});
  view.bigSkillName = bigSkillName;

  // The low-time band belongs to the battle: on the HUD's canvas, under every page, so it never
  // covers a page's title or close button; below the top bar and the boss's health, above the
  // page buttons.
  engine::Transform& timeTipHost = context.hudCanvas ? *context.hudCanvas : root;
  engine::GameObject& timeTip = BuildWidget(world, "timeTipParent", &timeTipHost,
                                            AnchorAt({0.5f, 1}), {1080, 130}, {0, -268});
  auto& timeGroup = timeTip.AddComponent<engine::CanvasGroup>();
  timeGroup.alpha = 0;
  timeGroup.blocksRaycasts = false;
  Overlay(world, timeTip.transform(), "timeTipImg", {1080, 130});
  view.timeTipParent = timeGroup;

  // Progress banners drop in from above the screen.
  engine::GameObject& progress = BuildStretchedWidget(world, "gameProgressTipsParent", root);
  view.gameProgressTipsParent = progress.transform();
  engine::Image& progressBg = Overlay(world, progress.transform(), "gameProgressBg", {1080, 420});
  progressBg.transform().SetLocalPosition({0, 1400, 0});
  view.gameProgressBg = progressBg;
  engine::Image& progressText =
      Overlay(world, progress.transform(), "gameProgressText", {760, 220});
  progressText.transform().SetLocalPosition({0, 1450, 0});
  view.gameProgressText = progressText;
  for (int type = 1; type <= kBannerTypes; ++type) {
    view.gameProgressBgImgList.push_back(
        Picture("gameProgressBg_" + std::to_string(type), {1080, 420}));
    view.gameProgressTextImgList.push_back(
        Picture("gameProgressText_" + std::to_string(type), {760, 220}));
  }

  engine::Image& tipBox =
      BuildImageWidget(world, "normalTipRoot", root, {860, 180}, {0, 0}, {1, 1, 1, 1}, false);
  tipBox.gameObject().SetActive(false);
  view.normalTipRoot = tipBox.transform();
  view.normalTipText =
      BuildTextWidget(world, "normalTipText", tipBox.transform(), {820, 160}, {0, 0}, "", 48);

  engine::Image& guide =
      AddWidgetImage(BuildStretchedWidget(world, "guideTip", root), "guideTip", {1, 1, 1, 1}, true);
  guide.gameObject().SetActive(false);
  view.guideTip = guide;
  view.closeBtn_guideTip =
      ButtonAt(world, guide.transform(), "closeBtn_guideTip", {360, 140}, {0, -310}, "知道了");

  engine::GameObject& moneyTip = BuildWidget(world, "MoneyTipRoot", &root, {600, 600}, {0, 420});
  auto& moneyGroup = moneyTip.AddComponent<engine::CanvasGroup>();
  moneyGroup.blocksRaycasts = false;
  view.MoneyTipRoot = moneyGroup;
  view.bgCircle = Overlay(world, moneyTip.transform(), "bgCircle", {520, 520});
  view.lightCircle = Overlay(world, moneyTip.transform(), "lightCircle", {600, 600});
  // Each star rests where its flight from the middle ends: evenly round the coin. They fly
  // under the coin and the amount, so no star ever hides a digit.
  for (int i = 0; i < kStars; ++i) {
    const float angle = 6.2831853f * static_cast<float>(i) / kStars;
    engine::Image& star =
        Overlay(world, moneyTip.transform(), "star_" + std::to_string(i), {60, 60});
    star.transform().SetLocalPosition({260 * std::cos(angle), 260 * std::sin(angle), 0});
    view.starsList.emplace_back(star);
  }
  Overlay(world, moneyTip.transform(), "coinIcon", {160, 160}, {-110, 0});
  BuildTextWidget(world, "Text", moneyTip.transform(), {380, 120}, {90, 0}, "", 72).outlineWidth =
      7;
  moneyTip.SetActive(false);

  context.tipsCanvas = &root;
  if (context.gameManager) context.gameManager->tipsCanvas = canvas.GetComponent<engine::Canvas>();
}

void BuildWheelCanvas(engine::World& world, SceneContext& context) {
  engine::Transform& root = *BuildScreenCanvas(world, "CircleDrawCanvas", kWheelSortOrder);
  engine::GameObject& canvas = root.gameObject();
  auto& view = canvas.AddComponent<CircleDrawView>();
  auto& logic = canvas.AddComponent<CircleDrawLogic>();
  logic.view = view;

  AddWidgetImage(BuildStretchedWidget(world, "bg", root), "bg", {0, 0, 0, 0.7f}, true);

  engine::Image& wheel =
      BuildImageWidget(world, "circle", root, {900, 900}, {0, 150}, {1, 1, 1, 1}, true);
  view.circle = wheel.transform();
  // Sector k rests 60 (k - 1) degrees counter-clockwise from the pointer at the top.
  for (int k = 1; k <= kWheelSectors; ++k) {
    const float angle = glm::radians(90.0f + 60.0f * static_cast<float>(k - 1));
    engine::GameObject& sector =
        BuildWidget(world, "sector_" + std::to_string(k), &wheel.transform(), {220, 220},
                    {300 * std::cos(angle), 300 * std::sin(angle)});
    sector.transform().SetLocalEulerAngles({0, 0, 60.0f * static_cast<float>(k - 1)});
    const bool coins = k == 2 || k == 4 || k == 6;
    if (coins) {
      Overlay(world, sector.transform(), "coin", {100, 100}, {0, 40});
      BuildTextWidget(world, "Text", sector.transform(), {220, 70}, {0, -50}, "", 40);
    } else {
      Overlay(world, sector.transform(), "icon", {140, 140});
    }
  }
  Overlay(world, root, "pointer", {90, 130}, {0, 640});

  // The spin buttons stand clear above the cards' levels; the close button below the pause
  // button, which the stopped battle still shows.
  view.drawBtn = ButtonAt(world, root, "drawBtn", {420, 150}, {0, -440}, "抽奖");
  view.videoBtn = ButtonAt(world, root, "videoBtn", {420, 150}, {0, -440}, "再抽一次");
  view.videoBtn->gameObject().SetActive(false);
  view.closeBtn = ButtonAt(world, root, "closeBtn", {120, 120}, {440, 740}, "");

  canvas.SetActive(false);
  context.wheelCanvas = &root;
  if (context.gameManager) {
    context.gameManager->circleDrawCanvas = canvas.GetComponent<engine::Canvas>();
  }
}

}  // namespace

void BuildTips(engine::World& world, SceneContext& context) {
  // With no managers' object, one is created just for this component, so the CoroutineManager is
  // there in either case before the canvases are built.
  engine::GameObject& host =
      context.managers ? context.managers->gameObject() : world.CreateObject("CoroutineManager");
  host.AddComponent<CoroutineManager>();
  BuildTipsCanvas(world, context);
  BuildWheelCanvas(world, context);
}

}  // namespace game
