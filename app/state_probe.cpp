/*
 * Names the page that is up and gathers it with the run's numbers into one JSON object.
 * ShownPage() tests the pages in a fixed order and gives the first one open, so the order decides
 * when several are active at once. StateProbe() adds that name to figures picked out of a run
 * report built afresh for each call.
 */
#include "app/state_probe.h"

#include "engine/core/engine.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/transform.h"
#include "game/bot/run_report.h"
#include "game/combat/big_skill_ui_logic.h"
#include "game/combat/revert_skill_logic.h"
#include "game/combat/skill_book_ui_logic.h"
#include "game/core/data_cache.h"
#include "game/scenes/game_scene_builder.h"
#include "game/ui/circle_draw_logic.h"
#include "game/ui/dart_info_logic.h"
#include "game/ui/game_ui_logic.h"
#include "game/ui/game_ui_view.h"
#include "game/ui/main_ui_logic.h"
#include "game/ui/role_info_logic.h"

namespace app {
namespace {

// A page counts as open when its logic exists and its object is active along with its parents; a
// missing instance reads as closed.
template <class Logic>
bool Open() {
  const Logic* logic = Logic::InstanceOrNull();
  return logic && logic->gameObject().activeInHierarchy();
}

// The level end page is reached through the HUD's view, so each link is tested before it is
// followed.
bool LevelEndShown() {
  const game::GameUILogic* hud = game::GameUILogic::InstanceOrNull();
  return hud && hud->view && hud->view->valueChangePage &&
         hud->view->valueChangePage->gameObject().activeInHierarchy();
}

}  // namespace

std::string ShownPage(engine::Engine& engine) {
  if (engine.scenes().activeBuildIndex() != game::kGameSceneIndex) return "loading";
  // Pages over the battle first: the battle's HUD stays active under them.
  if (Open<game::CircleDrawLogic>()) return "wheel";
  if (LevelEndShown()) return "levelEnd";
  if (Open<game::RoleInfoLogic>()) return "ninja";
  if (Open<game::DartInfoLogic>()) return "dart";
  if (Open<game::BigSkillUILogic>()) return "ultimates";
  if (Open<game::RevertSkillLogic>()) return "reroll";
  if (Open<game::SkillBookUILogic>()) return "skillBook";
  if (Open<game::MainUILogic>()) return "title";
  if (Open<game::GameUILogic>()) return "battle";
  return "none";
}

nlohmann::ordered_json StateProbe(engine::Engine& engine, uint64_t seed,
                                  const nlohmann::ordered_json* report) {
  const nlohmann::ordered_json now = game::BuildRunReport(engine, {seed, 0, 0});
  nlohmann::ordered_json state;
  state["scene"] = engine.scenes().activeSceneName();
  state["page"] = ShownPage(engine);
  state["level"] = now["level"];
  // The saved checkpoint: a new battle begins on the level after it.
  const game::DataCache* cache = game::DataCache::InstanceOrNull();
  // 0 also stands for a cache that does not exist.
  state["checkpoint"] = cache ? cache->GetCurrentLevelData() : 0;
  state["coins"] = now["money"];
  state["dartsThrown"] = now["darts_thrown"];
  state["monstersKilled"] = now["monsters_killed"];
  // Without a report the key stays in place with a null value.
  state["report"] = report ? *report : nlohmann::ordered_json();
  return state;
}

}  // namespace app
