/*
 * Turns the running engine into a JSON snapshot for a test and names the page that is up.
 * StateProbe takes the level, coins and battle counts from the game's run report, the page from
 * ShownPage and the button boxes from Widgets. The scene's logic objects are looked up afresh on
 * each call, so one that does not exist yet gives a null box or a closed page instead of an error.
 */
#include "app/state_probe.h"

#include "engine/core/engine.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "game/bot/run_report.h"
#include "game/combat/big_skill_ui_logic.h"
#include "game/combat/revert_skill_logic.h"
#include "game/combat/skill_book_ui_logic.h"
#include "game/combat/skill_book_ui_view.h"
#include "game/core/data_cache.h"
#include "game/scenes/game_scene_builder.h"
#include "game/ui/circle_draw_logic.h"
#include "game/ui/dart_info_logic.h"
#include "game/ui/game_ui_logic.h"
#include "game/ui/game_ui_view.h"
#include "game/ui/main_ui_logic.h"
#include "game/ui/main_ui_view.h"
#include "game/ui/role_info_logic.h"
#include "game/ui/tips_ui_logic.h"
#include "game/ui/tips_ui_view.h"

namespace app {
namespace {

// A page is open when its logic object exists and is active along with its parents; an instance
// that was never made counts as closed.
template <class Logic>
bool Open() {
  const Logic* logic = Logic::InstanceOrNull();
  return logic && logic->gameObject().activeInHierarchy();
}

// The level's end is a page inside the HUD's view, so it is reached through the HUD, each link
// tested before it is followed.
bool LevelEndShown() {
  const game::GameUILogic* hud = game::GameUILogic::InstanceOrNull();
  return hud && hud->view && hud->view->valueChangePage &&
         hud->view->valueChangePage->gameObject().activeInHierarchy();
}

// A widget's box on the screen in its pixels from the top left, [x, y, width, height]; null when
// it is not shown.
nlohmann::ordered_json ScreenBox(const engine::Engine& engine, const engine::Transform* widget) {
  if (!widget || !widget->gameObject().activeInHierarchy()) return nullptr;
  const auto* rect = widget->gameObject().GetComponent<engine::RectTransform>();
  if (!rect) return nullptr;
  const glm::vec2 screen = engine.screenSize();
  const engine::UiRect box = rect->Rect(screen);
  // Canvas y grows upwards and screen y downwards, so the top left corner pairs min.x with max.y.
  // Screen corners (100, 50) and (180, 90) then give [100, 50, 80, 40].
  const glm::vec2 topLeft = engine::Canvas::CanvasToScreen({box.min.x, box.max.y}, screen);
  const glm::vec2 bottomRight = engine::Canvas::CanvasToScreen({box.max.x, box.min.y}, screen);
  return {topLeft.x, topLeft.y, bottomRight.x - topLeft.x, bottomRight.y - topLeft.y};
}

// A view's field may be a component, whose transform is taken here, or a Transform itself, which
// the overload below takes. An unset reference gives null, and ScreenBox passes that on as a JSON
// null.
template <class Widget>
const engine::Transform* Shown(const engine::Ref<Widget>& widget) {
  return widget ? &widget->transform() : nullptr;
}
const engine::Transform* Shown(const engine::Ref<engine::Transform>& widget) {
  return widget.Get();
}

// Where the buttons a test presses and the HUD's edges are, as laid out on this screen.
nlohmann::ordered_json Widgets(const engine::Engine& engine) {
  nlohmann::ordered_json widgets;
  const auto* title = game::MainUILogic::InstanceOrNull();
  widgets["start"] =
      ScreenBox(engine, title && title->view ? Shown(title->view->startBtn) : nullptr);
  const auto* tips = game::TipsUILogic::InstanceOrNull();
  widgets["guideClose"] =
      ScreenBox(engine, tips && tips->view ? Shown(tips->view->closeBtn_guideTip) : nullptr);
  const auto* hud = game::GameUILogic::InstanceOrNull();
  const game::GameUIView* view = hud ? hud->view.Get() : nullptr;
  widgets["skillBook"] = ScreenBox(engine, view ? Shown(view->skillBookBtn) : nullptr);
  // The parent's rectangle is measured here, not that of the text itself.
  widgets["money"] =
      ScreenBox(engine, view && view->moneyText ? view->moneyText->transform().parent() : nullptr);
  widgets["cards"] = ScreenBox(engine, view ? Shown(view->levelUpGroup) : nullptr);
  const auto* book = game::SkillBookUILogic::InstanceOrNull();
  widgets["skillBookClose"] =
      ScreenBox(engine, book && book->view ? Shown(book->view->closeBtn) : nullptr);
  return widgets;
}

}  // namespace

std::string ShownPage(engine::Engine& engine) {
  // The pages are asked about only once the game scene is the active one.
  if (engine.scenes().activeBuildIndex() != game::kGameSceneIndex) return "loading";
  // Pages over the battle first: the battle's HUD stays active under them.
  if (Open<game::CircleDrawLogic>()) return "wheel";
  if (LevelEndShown()) return "levelEnd";
  if (Open<game::RoleInfoLogic>()) return "ninja";
  if (Open<game::DartInfoLogic>()) return "dart";
  if (Open<game::BigSkillUILogic>()) return "ultimates";
  if (Open<game::RevertSkillLogic>()) return "reroll";
  if (Open<game::SkillBookUILogic>()) return "skillBook";
  // Asked before the battle, so the title wins when both are active.
  if (Open<game::MainUILogic>()) return "title";
  if (Open<game::GameUILogic>()) return "battle";
  return "none";
}

nlohmann::ordered_json StateProbe(engine::Engine& engine, uint64_t seed,
                                  const nlohmann::ordered_json* report) {
  // Wall time and peak objects go in as 0, since only the level, money, dart and monster fields
  // are read from this report.
  const nlohmann::ordered_json now = game::BuildRunReport(engine, {seed, 0, 0});
  nlohmann::ordered_json state;
  state["scene"] = engine.scenes().activeSceneName();
  state["page"] = ShownPage(engine);
  state["level"] = now["level"];
  // The saved checkpoint: a new battle begins on the level after it.
  const game::DataCache* cache = game::DataCache::InstanceOrNull();
  // 0 also stands for a cache that does not exist yet.
  state["checkpoint"] = cache ? cache->GetCurrentLevelData() : 0;
  state["coins"] = now["money"];
  state["dartsThrown"] = now["darts_thrown"];
  state["monstersKilled"] = now["monsters_killed"];
  state["screen"] = {engine.screenSize().x, engine.screenSize().y};
  const engine::RectOffset insets = engine.safeInsets();
  state["safeInsets"] = {insets.left, insets.top, insets.right, insets.bottom};
  state["widgets"] = Widgets(engine);
  // A default ordered_json is a JSON null, so the key is there before the run has ended too.
  state["report"] = report ? *report : nlohmann::ordered_json();
  return state;
}

}  // namespace app
