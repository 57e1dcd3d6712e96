/*
 * Builds the three pages that open over the battle: ultimates, skill book and skill recasting.
 * Each builder makes a screen canvas, lets PageMaker put the common hidden frame on it, lays out
 * the widgets and stores them in a view component. It then adds the logic component, points it at
 * that view and hands the canvas to the GameManager if there is one. The two list pages store an
 * item template in their view instead of items, so their lists are built empty.
 */
#include "game/scenes/combat_pages_builder.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/render/sprite.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/grid_layout_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/vertical_layout_group.h"
#include "game/combat/big_skill_ui_logic.h"
#include "game/combat/big_skill_view.h"
#include "game/combat/revert_skill_logic.h"
#include "game/combat/revert_skill_view.h"
#include "game/combat/skill_book_ui_logic.h"
#include "game/combat/skill_book_ui_view.h"
#include "game/core/game_manager.h"
#include "game/scenes/scene_context.h"
#include "game/scenes/screen_canvas.h"
#include "game/scenes/widget_builder.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Transform;
using engine::World;
using glm::vec2;

// Distinct orders keep the stacking fixed should two pages be open at once.
constexpr int kBigSkillSortingOrder = 21;
constexpr int kSkillBookSortingOrder = 22;
constexpr int kRevertSortingOrder = 23;
// Name pictures drawn for the ultimates; a longer table shows the last one.
constexpr int kUltimateNames = 3;

using Picture = std::shared_ptr<const engine::Sprite>;

// The size is given along with the name and matches the widget the picture is meant for, such as
// 320 by 70 for an ultimate's name.
Picture Sprite(const std::string& name, vec2 size) {
  return std::make_shared<const engine::Sprite>(name, size);
}

// A widget's place in its parent: `at` is both the anchor point (0..1 of the parent) and the
// widget's own pivot, `offset` its distance from there in canvas units.
struct Place {
  // Example: {kTopRight, {110, 110}, {-20, -20}} puts the widget's top right corner 20 left of and
  // 20 below the parent's.
  vec2 at;
  vec2 size;
  vec2 offset{0, 0};
};

constexpr vec2 kMiddle{0.5f, 0.5f};
constexpr vec2 kTop{0.5f, 1.0f};
constexpr vec2 kBottom{0.5f, 0.0f};
constexpr vec2 kTopRight{1.0f, 1.0f};
constexpr vec2 kLeft{0.0f, 0.5f};

// The widgets of one page, all made under one world.
class PageMaker {
 public:
  // Keeps a reference, so the world must outlive the maker. The item templates therefore make
  // their own from the world they are called with.
  explicit PageMaker(World& world) : world_(world) {}

  // A null parent gives an object without a parent, as the item templates need.
  GameObject& Node(const std::string& name, Transform* parent, const Place& place) const {
    return BuildWidget(world_, name, parent, AnchorAt(place.at), place.size, place.offset);
  }

  // Fills its parent.
  GameObject& Cover(const std::string& name, Transform& parent) const {
    return BuildStretchedWidget(world_, name, parent);
  }

  // The name serves twice, as the object's name and as its picture's, so renaming the object also
  // changes the picture asked for.
  engine::Image& ImageAt(const std::string& name, Transform& parent, const Place& place) const {
    return AddWidgetImage(Node(name, &parent, place), name);
  }

  engine::Text& TextAt(const std::string& name, Transform& parent, const Place& place,
                       const std::string& content, int fontSize) const {
    return AddWidgetText(Node(name, &parent, place), content, fontSize);
  }

  engine::Button& ButtonAt(const std::string& name, Transform& parent, const Place& place,
                           const std::string& label) const {
    return BuildLabelledButton(world_, name, parent, AnchorAt(place.at), place.size, place.offset,
                               label, 40);
  }

  // The page's own object is its canvas, hidden until the HUD opens it: a dim backdrop that
  // keeps the battle behind from being touched, a panel and the close button.
  Transform& Frame(Transform& canvas, vec2 panelSize, const std::string& title) const {
    // Hidden before anything is added, so the view and logic components also join an inactive
    // object.
    canvas.gameObject().SetActive(false);
    // Made before the panel so that it lies under it. Both take touches: the backdrop around the
    // panel, the panel on its own empty areas.
    AddWidgetImage(Cover("dim", canvas), "pageDim", {0, 0, 0, 0.7f}, true);
    GameObject& panel = Node("panel", &canvas, {kMiddle, panelSize});
    AddWidgetImage(panel, "pagePanel", {0.16f, 0.14f, 0.22f, 0.95f}, true);
    TextAt("title", panel.transform(), {kTop, {600, 100}, {0, -30}}, title, 60);
    return panel.transform();
  }

  // An item's background "bg", which is also the item's button.
  void BackButton(Transform& item, const std::string& picture) const {
    // Must be the item's first child, as it covers the whole item and would otherwise hide the
    // icon and texts.
    AddWidgetButton(Cover("bg", item), picture);
  }

 private:
  World& world_;
};

// One ultimate: background button, selection frame, icon, name picture, level and description.
engine::Template BigSkillItem() {
  return [](World& world) -> GameObject& {
    const PageMaker make(world);
    GameObject& item = make.Node("BigSkillItem", nullptr, {kTop, {900, 250}});
    Transform& node = item.transform();
    make.BackButton(node, "bigSkillItemBg_locked");
    AddWidgetImage(make.Cover("frame", node), "bigSkillItemFrame");
    // The icon ends at x 210 (30 + 180); the name and the description start at 240, which leaves a
    // gap of 30.
    make.ImageAt("icon", node, {kLeft, {180, 180}, {30, 0}});
    make.ImageAt("name", node, {{0, 1}, {320, 70}, {240, -30}});
    make.TextAt("level", node, {kTopRight, {220, 70}, {-30, -30}}, "", 40).alignment =
        engine::Alignment::MiddleRight;
    make.TextAt("des", node, {{0, 0}, {620, 120}, {240, 20}}, "", 32).alignment =
        engine::Alignment::UpperLeft;
    return item;
  };
}

void BuildBigSkillPage(World& world, SceneContext& context) {
  const PageMaker make(world);
  Transform& canvas = *BuildScreenCanvas(world, "BigSkillCanvas", kBigSkillSortingOrder);
  Transform& panel = make.Frame(canvas, {980, 1500}, "奥义");
  auto& view = canvas.gameObject().AddComponent<BigSkillView>();
  view.closeBtn = make.ButtonAt("closeBtn", panel, {kTopRight, {110, 110}, {-20, -20}}, "");

  // Room for three items: 3 * 250 + 2 * 24 = 798 of 820. A fourth would run down into the tip and
  // the price.
  GameObject& content = make.Node("contentRoot", &panel, {kTop, {900, 820}, {0, -160}});
  auto& column = content.AddComponent<engine::VerticalLayoutGroup>();
  column.spacing = 24;
  column.childAlignment = engine::Alignment::UpperCenter;
  view.contentRoot = content.transform();
  view.itemPreb = BigSkillItem();

  view.tip = make.TextAt("tip", panel, {kBottom, {900, 80}, {0, 300}}, "", 40);
  // The coin left of the price with a gap, so no digit runs under it.
  view.costIcon = make.ImageAt("costIcon", panel, {kBottom, {70, 70}, {-100, 305}});
  view.costText = make.TextAt("costText", panel, {kBottom, {260, 80}, {80, 300}}, "0", 44);
  // The text box starts at -50 (80 - 130) and the coin ends at -65, so left-aligned digits begin
  // 15 units after the coin however long the price is.
  view.costText->alignment = engine::Alignment::MiddleLeft;
  // This button and the next fill exactly the same rectangle, so only one of them should be shown
  // at a time; with both on, the video button covers this one.
  view.levelUpBtn = make.ButtonAt("levelUpBtn", panel, {kBottom, {420, 140}, {0, 110}}, "升级");
  view.videoBtn = make.ButtonAt("videoBtn", panel, {kBottom, {420, 140}, {0, 110}}, "免费升级");

  for (int i = 1; i <= kUltimateNames; ++i) {
    // Both lists share an index: entry 0 is ultimate 1, in colour here and in grey below.
    view.nameList.push_back(Sprite("bigSkillName_" + std::to_string(i), {320, 70}));
    view.grayNameList.push_back(Sprite("bigSkillNameGray_" + std::to_string(i), {320, 70}));
  }
  // The order matters: entry 0 is the locked background, entry 1 the unlocked one.
  view.bgList = {Sprite("bigSkillItemBg_locked", {900, 250}),
                 Sprite("bigSkillItemBg_unlocked", {900, 250})};

  canvas.gameObject().AddComponent<BigSkillUILogic>().view = view;
  if (context.gameManager) {
    context.gameManager->bigSKillCanvas = canvas.gameObject().GetComponent<engine::Canvas>();
  }
}

// One skill: background button, icon, star rating, selection frame, level, name, description.
engine::Template SkillBookItem() {
  return [](World& world) -> GameObject& {
    const PageMaker make(world);
    GameObject& item = make.Node("SkillBookItem", nullptr, {kTop, {280, 320}});
    Transform& node = item.transform();
    make.BackButton(node, "skillBookItemBg");
    // Top to bottom without touching: icon, stars, name, description.
    make.ImageAt("icon", node, {kTop, {150, 150}, {0, -16}});
    // Measured from the top of the 320 high item: icon 16 to 166, stars 172 to 212, name 218 to
    // 268, description 270 to 310. A taller widget has at most 6 units to grow.
    make.ImageAt("levelImg", node, {kTop, {200, 40}, {0, -172}});
    make.TextAt("name", node, {kBottom, {260, 50}, {0, 52}}, "", 34);
    make.TextAt("level", node, {kTopRight, {90, 40}, {-10, -10}}, "", 28);
    make.TextAt("des", node, {kBottom, {260, 40}, {0, 10}}, "", 24);
    // Added last, so that it is drawn over the icon and the texts; the ultimate's item has its
    // frame beneath them.
    AddWidgetImage(make.Cover("frame", node), "skillBookItemFrame");
    return item;
  };
}

void BuildSkillBookPage(World& world, SceneContext& context) {
  const PageMaker make(world);
  Transform& canvas = *BuildScreenCanvas(world, "SkillBookCanvas", kSkillBookSortingOrder);
  Transform& panel = make.Frame(canvas, {980, 1500}, "忍术");
  auto& view = canvas.gameObject().AddComponent<SkillBookUIView>();
  view.closeBtn = make.ButtonAt("closeBtn", panel, {kTopRight, {110, 110}, {-20, -20}}, "");

  GameObject& content = make.Node("contentRoot", &panel, {kTop, {900, 1040}, {0, -160}});
  auto& grid = content.AddComponent<engine::GridLayoutGroup>();
  // Three columns fill the width exactly: 3 * 280 + 2 * 30 = 900. Three rows take 3 * 320 + 2 * 30
  // = 1020 of the 1040 in height, so nine skills fit.
  grid.cellSize = {280, 320};
  grid.spacing = {30, 30};
  grid.constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
  grid.constraintCount = 3;
  grid.childAlignment = engine::Alignment::UpperCenter;
  view.contentRoot = content.transform();
  view.itemPrefab = SkillBookItem();

  view.costText = make.TextAt("costText", panel, {kBottom, {260, 80}, {-230, 120}}, "", 44);
  // Here the two buttons stand side by side and can be shown together: this one spans -400 to -20
  // from the middle, the other 20 to 400.
  view.levelUpBtn = make.ButtonAt("levelUpBtn", panel, {kBottom, {380, 140}, {-210, 110}}, "升级");
  view.videoBtn = make.ButtonAt("videoBtn", panel, {kBottom, {380, 140}, {210, 110}}, "免费获取");
  view.bgList = {Sprite("skillBookItemBg", {280, 320})};

  canvas.gameObject().AddComponent<SkillBookUILogic>().view = view;
  if (context.gameManager) {
    context.gameManager->skillBookCanvas = canvas.gameObject().GetComponent<engine::Canvas>();
  }
}

void BuildRevertPage(World& world, SceneContext& context) {
  const PageMaker make(world);
  Transform& canvas = *BuildScreenCanvas(world, "RevertCanvas", kRevertSortingOrder);
  // As wide as the other pages, so it hides the HUD's page buttons behind it.
  Transform& panel = make.Frame(canvas, {960, 1100}, "忍术重铸");
  auto& view = canvas.gameObject().AddComponent<RevertSkillView>();
  view.closeBtn = make.ButtonAt("closeBtn", panel, {kTopRight, {110, 110}, {-20, -20}}, "");

  // Unlike the other pages this one shows a single skill, so its card is built in place and not
  // from a template.
  GameObject& card = make.Node("skillGroupRoot", &panel, {kTop, {760, 520}, {0, -160}});
  AddWidgetImage(card, "revertSkillCard", {1, 1, 1, 1});
  Transform& cardNode = card.transform();
  make.ImageAt("icon", cardNode, {kTop, {220, 220}, {0, -30}});
  make.ImageAt("levelImg", cardNode, {kTop, {240, 50}, {0, -265}});
  make.TextAt("name", cardNode, {kTop, {700, 70}, {0, -330}}, "", 48);
  make.TextAt("des", cardNode, {kBottom, {700, 100}, {0, 20}}, "", 34);
  // The card's icon, stars, name and description reach the view only through this root, so keep
  // their object names when changing the card.
  view.skillGroupRoot = cardNode;

  // This is the coin beside the price, not the picture of the skill, which is the card's own
  // "icon".
  view.icon = make.ImageAt("costIcon", panel, {kBottom, {70, 70}, {-100, 305}});
  view.costText = make.TextAt("costText", panel, {kBottom, {260, 80}, {80, 300}}, "0", 44);
  view.costText->alignment = engine::Alignment::MiddleLeft;
  // Shares its rectangle with the video button below, as on the ultimates' page: show one at a
  // time.
  view.changeBtn = make.ButtonAt("changeBtn", panel, {kBottom, {420, 140}, {0, 110}}, "重铸");
  view.videoBtn = make.ButtonAt("videoBtn", panel, {kBottom, {420, 140}, {0, 110}}, "免费重铸");

  canvas.gameObject().AddComponent<RevertSkillLogic>().view = view;
  if (context.gameManager) {
    context.gameManager->revertCanvas = canvas.gameObject().GetComponent<engine::Canvas>();
  }
}

}  // namespace

// The pages do not depend on each other, and their sorting orders, not this sequence, decide which
// lies on top. Set context.gameManager beforehand: without it the pages are built, but no one is
// handed their canvases.
void BuildCombatPages(engine::World& world, SceneContext& context) {
  BuildBigSkillPage(world, context);
  BuildSkillBookPage(world, context);
  BuildRevertPage(world, context);
}

}  // namespace game
