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
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/core/game_manager.h"
#include "game/scenes/scene_context.h"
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

engine::RectTransform& Rect(engine::GameObject& object, glm::vec2 size, glm::vec2 position) {
  auto& rect = object.AddComponent<engine::RectTransform>();
  rect.sizeDelta = size;
  rect.anchoredPosition = position;
  return rect;
}

engine::RectTransform& Stretch(engine::GameObject& object) {
  auto& rect = object.AddComponent<engine::RectTransform>();
  rect.anchorMin = {0, 0};
  rect.anchorMax = {1, 1};
  rect.sizeDelta = {0, 0};
  return rect;
}

engine::GameObject& Canvas(engine::World& world, const std::string& name, int sortOrder) {
  engine::GameObject& object = world.CreateObject(name);
  object.AddComponent<engine::Canvas>().sortingOrder = sortOrder;
  Stretch(object);
  return object;
}

engine::Image& ImageAt(engine::World& world, engine::Transform& parent, const std::string& name,
                       glm::vec2 size, glm::vec2 position) {
  engine::GameObject& object = world.CreateObject(name, &parent);
  Rect(object, size, position);
  auto& image = object.AddComponent<engine::Image>();
  image.sprite = Picture(name, size);
  return image;
}

engine::Text& TextAt(engine::World& world, engine::Transform& parent, const std::string& name,
                     glm::vec2 size, glm::vec2 position, int fontSize) {
  engine::GameObject& object = world.CreateObject(name, &parent);
  Rect(object, size, position);
  auto& text = object.AddComponent<engine::Text>();
  text.fontSize = fontSize;
  return text;
}

engine::Button& ButtonAt(engine::World& world, engine::Transform& parent, const std::string& name,
                         glm::vec2 size, glm::vec2 position, const std::string& label) {
  engine::Image& image = ImageAt(world, parent, name, size, position);
  auto& button = image.gameObject().AddComponent<engine::Button>();
  engine::Text& text = TextAt(world, image.transform(), "Text", size, {0, 0}, 44);
  text.text = label;
  text.raycastTarget = false;
  return button;
}

void BuildTipsCanvas(engine::World& world, SceneContext& context) {
  engine::GameObject& canvas = Canvas(world, "TipsCanvas", kTipsSortOrder);
  engine::Transform& root = canvas.transform();
  auto& view = canvas.AddComponent<TipsUIView>();
  auto& logic = canvas.AddComponent<TipsUILogic>();
  logic.view = view;

  engine::Image& pageBg = ImageAt(world, root, "pageBg", {0, 0}, {0, 0});
  pageBg.gameObject().GetComponent<engine::RectTransform>()->anchorMin = {0, 0};
  pageBg.gameObject().GetComponent<engine::RectTransform>()->anchorMax = {1, 1};
  pageBg.color = {0, 0, 0, 0};
  pageBg.gameObject().SetActive(false);
  view.pageBg = pageBg;

  // The ultimate banner waits off screen on either side and slides to the middle.
  engine::GameObject& bigSkill = world.CreateObject("bigSkillTipsParent", &root);
  Stretch(bigSkill);
  view.bigSkillTipsParent = bigSkill.transform();
  engine::Image& bigSkillBg = ImageAt(world, bigSkill.transform(), "bigSkillBg", {1080, 360}, {});
  bigSkillBg.transform().SetLocalPosition({-1200, 0, 0});
  bigSkillBg.raycastTarget = false;
  view.bigSkillBg = bigSkillBg;
  engine::Image& bigSkillName =
      ImageAt(world, bigSkill.transform(), "bigSkillName", {720, 200}, {});
  bigSkillName.transform().SetLocalPosition({1200, 0, 0});
  bigSkillName.raycastTarget = false;
  view.bigSkillName = bigSkillName;

  engine::GameObject& timeTip = world.CreateObject("timeTipParent", &root);
  Rect(timeTip, {1080, 160}, {0, 620});
  auto& timeGroup = timeTip.AddComponent<engine::CanvasGroup>();
  timeGroup.alpha = 0;
  timeGroup.blocksRaycasts = false;
  ImageAt(world, timeTip.transform(), "timeTipImg", {1080, 160}, {}).raycastTarget = false;
  view.timeTipParent = timeGroup;

  // Progress banners drop in from above the screen.
  engine::GameObject& progress = world.CreateObject("gameProgressTipsParent", &root);
  Stretch(progress);
  view.gameProgressTipsParent = progress.transform();
  engine::Image& progressBg =
      ImageAt(world, progress.transform(), "gameProgressBg", {1080, 420}, {});
  progressBg.transform().SetLocalPosition({0, 1400, 0});
  progressBg.raycastTarget = false;
  view.gameProgressBg = progressBg;
  engine::Image& progressText =
      ImageAt(world, progress.transform(), "gameProgressText", {760, 220}, {});
  progressText.transform().SetLocalPosition({0, 1450, 0});
  progressText.raycastTarget = false;
  view.gameProgressText = progressText;
  for (int type = 1; type <= kBannerTypes; ++type) {
    view.gameProgressBgImgList.push_back(
        Picture("gameProgressBg_" + std::to_string(type), {1080, 420}));
    view.gameProgressTextImgList.push_back(
        Picture("gameProgressText_" + std::to_string(type), {760, 220}));
  }

  engine::Image& tipBox = ImageAt(world, root, "normalTipRoot", {860, 180}, {0, 0});
  tipBox.gameObject().SetActive(false);
  view.normalTipRoot = tipBox.transform();
  engine::Text& tipText = TextAt(world, tipBox.transform(), "normalTipText", {820, 160}, {}, 48);
  tipText.raycastTarget = false;
  view.normalTipText = tipText;

  engine::Image& guide = ImageAt(world, root, "guideTip", {0, 0}, {});
  guide.gameObject().GetComponent<engine::RectTransform>()->anchorMin = {0, 0};
  guide.gameObject().GetComponent<engine::RectTransform>()->anchorMax = {1, 1};
  guide.gameObject().SetActive(false);
  view.guideTip = guide;
  view.closeBtn_guideTip =
      ButtonAt(world, guide.transform(), "closeBtn_guideTip", {360, 140}, {0, -700}, "知道了");

  engine::GameObject& moneyTip = world.CreateObject("MoneyTipRoot", &root);
  Rect(moneyTip, {600, 600}, {0, 200});
  auto& moneyGroup = moneyTip.AddComponent<engine::CanvasGroup>();
  moneyGroup.blocksRaycasts = false;
  view.MoneyTipRoot = moneyGroup;
  engine::Image& disc = ImageAt(world, moneyTip.transform(), "bgCircle", {520, 520}, {});
  disc.raycastTarget = false;
  view.bgCircle = disc;
  engine::Image& flash = ImageAt(world, moneyTip.transform(), "lightCircle", {600, 600}, {});
  flash.raycastTarget = false;
  view.lightCircle = flash;
  ImageAt(world, moneyTip.transform(), "coinIcon", {160, 160}, {-90, 0}).raycastTarget = false;
  TextAt(world, moneyTip.transform(), "Text", {360, 120}, {90, 0}, 64).raycastTarget = false;
  // Each star rests where its flight from the middle ends: evenly round the coin.
  for (int i = 0; i < kStars; ++i) {
    const float angle = 6.2831853f * static_cast<float>(i) / kStars;
    engine::Image& star =
        ImageAt(world, moneyTip.transform(), "star_" + std::to_string(i), {60, 60}, {});
    star.transform().SetLocalPosition({260 * std::cos(angle), 260 * std::sin(angle), 0});
    star.raycastTarget = false;
    view.starsList.emplace_back(star);
  }
  moneyTip.SetActive(false);

  context.tipsCanvas = &root;
  if (context.gameManager) context.gameManager->tipsCanvas = canvas.GetComponent<engine::Canvas>();
}

void BuildWheelCanvas(engine::World& world, SceneContext& context) {
  engine::GameObject& canvas = Canvas(world, "CircleDrawCanvas", kWheelSortOrder);
  engine::Transform& root = canvas.transform();
  auto& view = canvas.AddComponent<CircleDrawView>();
  auto& logic = canvas.AddComponent<CircleDrawLogic>();
  logic.view = view;

  engine::Image& shade = ImageAt(world, root, "bg", {0, 0}, {});
  shade.gameObject().GetComponent<engine::RectTransform>()->anchorMin = {0, 0};
  shade.gameObject().GetComponent<engine::RectTransform>()->anchorMax = {1, 1};
  shade.color = {0, 0, 0, 0.7f};

  engine::Image& wheel = ImageAt(world, root, "circle", {900, 900}, {0, 150});
  view.circle = wheel.transform();
  // Sector k rests 60 (k - 1) degrees counter-clockwise from the pointer at the top.
  for (int k = 1; k <= kWheelSectors; ++k) {
    engine::GameObject& sector =
        world.CreateObject("sector_" + std::to_string(k), &wheel.transform());
    const float angle = glm::radians(90.0f + 60.0f * static_cast<float>(k - 1));
    Rect(sector, {220, 220}, {300 * std::cos(angle), 300 * std::sin(angle)});
    sector.transform().SetLocalEulerAngles({0, 0, 60.0f * static_cast<float>(k - 1)});
    const bool coins = k == 2 || k == 4 || k == 6;
    if (coins) {
      ImageAt(world, sector.transform(), "coin", {100, 100}, {0, 40}).raycastTarget = false;
      TextAt(world, sector.transform(), "Text", {220, 70}, {0, -50}, 40).raycastTarget = false;
    } else {
      ImageAt(world, sector.transform(), "icon", {140, 140}, {}).raycastTarget = false;
    }
  }
  ImageAt(world, root, "pointer", {90, 130}, {0, 640}).raycastTarget = false;

  view.drawBtn = ButtonAt(world, root, "drawBtn", {420, 150}, {0, -520}, "抽奖");
  view.videoBtn = ButtonAt(world, root, "videoBtn", {420, 150}, {0, -520}, "再抽一次");
  view.videoBtn->gameObject().SetActive(false);
  view.closeBtn = ButtonAt(world, root, "closeBtn", {120, 120}, {440, 820}, "X");

  canvas.SetActive(false);
  context.wheelCanvas = &root;
  if (context.gameManager) {
    context.gameManager->circleDrawCanvas = canvas.GetComponent<engine::Canvas>();
  }
}

}  // namespace

void BuildTips(engine::World& world, SceneContext& context) {
  engine::GameObject& host =
      context.managers ? context.managers->gameObject() : world.CreateObject("CoroutineManager");
  host.AddComponent<CoroutineManager>();
  BuildTipsCanvas(world, context);
  BuildWheelCanvas(world, context);
}

}  // namespace game
