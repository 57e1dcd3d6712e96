// Where the heroes and the HUD stand on screen: the ninjas whole above the bottom HUD at every
// rank, and no two widgets drawn across each other on any screen the player meets.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/render/camera.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/combat/player_controller.h"
#include "game/core/enemy_manager.h"
#include "game/core/game_manager.h"
#include "game/ui/game_ui_logic.h"
#include "game/ui/game_ui_view.h"
#include "game/ui/tips_ui_logic.h"
#include "game/ui/tips_ui_view.h"
#include "tests/game/screens/layout_probe.h"
#include "tests/game/screens/screen_fixture.h"

namespace game::testing {
namespace {

using namespace layout_probe;

class HudLayoutTest : public ScreenTest {
 public:
  engine::Engine& game() { return engine; }

  // The game in battle, the guide closed and the level's banner gone.
  void StartBattle() { ScreenTest::StartBattle(5); }

  LayoutProbe Probe() {
    return LayoutProbe(engine.world(), engine.screenSize(), ScreenEnvironment::Get().art().font());
  }
};

// The three ninjas stand at z -9 at rest. Each must show whole: from its shadow's near edge to its
// gauge's top, clear of every widget the battle HUD shows, at every rank's look.
TEST_F(HudLayoutTest, EachNinjaStandsWholeAboveTheHudAtEveryRank) {
  StartBattle();
  engine.Advance(3);  // the wave's rush over, the ninjas back in their row
  const engine::Camera& camera = *engine::Camera::main();
  const std::vector<engine::Ref<PlayerController>>& ninjas =
      GameManager::Instance().playerControllerList;
  ASSERT_EQ(ninjas.size(), 3u);
  for (int rank = 0; rank < 4; ++rank) {
    SCOPED_TRACE("rank " + std::to_string(rank));
    for (const auto& ninja : ninjas) ninja->SetNinjaMaterial(rank);
    Keep(Draw(), "ninjas_rank_" + std::to_string(rank));
  }
  const std::vector<Mark> hud = Probe().SeenMarks();
  for (size_t i = 0; i < ninjas.size(); ++i) {
    SCOPED_TRACE("ninja " + std::to_string(i));
    const glm::vec3 feet = ninjas[i]->transform().position();
    EXPECT_NEAR(feet.z, -9, 0.01f);
    // The shadow's near rim, the shoulders' width and the gauge's top, in canvas units.
    engine::UiRect body{glm::vec2(1e9f), glm::vec2(-1e9f)};
    for (glm::vec3 offset : {glm::vec3(-0.9f, 0, -0.9f), glm::vec3(0.9f, 0, -0.9f),
                             glm::vec3(-0.9f, 2.9f, 0), glm::vec3(0.9f, 2.9f, 0)}) {
      const glm::vec3 at = camera.WorldToScreenPoint(feet + offset);
      ASSERT_GT(at.z, 0);
      const glm::vec2 point = engine::Canvas::ScreenToCanvas({at.x, at.y}, engine.screenSize());
      body.min = glm::min(body.min, point);
      body.max = glm::max(body.max, point);
    }
    for (const Mark& mark : hud) {
      if (mark.object->name() == "TouchSurface") continue;
      EXPECT_FALSE(Overlap(mark.quad, QuadOf(body)))
          << mark.name << " " << Describe(mark.quad) << " over the ninja "
          << Describe(QuadOf(body));
    }
  }
}

// A screen the player meets, opened from a fresh game, and how long to let it settle.
struct Screen {
  std::string name;
  std::function<void(HudLayoutTest&)> open;
};

class HudLayoutTable : public HudLayoutTest, public ::testing::WithParamInterface<Screen> {};

TEST_P(HudLayoutTable, NoTwoWidgetsAreDrawnAcrossEachOther) {
  GetParam().open(*this);
  Keep(Draw(), "layout_" + GetParam().name);
  const LayoutProbe probe = Probe();
  for (const std::string& collision : probe.Collisions()) ADD_FAILURE() << collision;
  for (const std::string& overrun : probe.Overruns()) ADD_FAILURE() << overrun;
}

void Battle(HudLayoutTest& t) {
  t.StartBattle();
}
// With every button the HUD can show: the boss reward waiting, full power, arrows up.
void BattleLate(HudLayoutTest& t) {
  t.StartBattle();
  GameUIView& view = *GameUILogic::Instance().view;
  view.bossInfoBtn->gameObject().SetActive(true);
  for (const auto& arrow : view.arrowList) arrow->gameObject().SetActive(true);
  t.game().Advance(0.5);
}
void BossFight(HudLayoutTest& t) {
  t.StartBattle();
  EnemyManager::Instance().StartCreatEnemyCoroutine(4);
  t.game().Advance(6);
}
void Page(HudLayoutTest& t, const std::function<void()>& open) {
  t.StartBattle();
  open();
  t.game().Advance(1);
}

const Screen kScreens[] = {
    {"title", [](HudLayoutTest& t) { t.game().Advance(2); }},
    {"battle", Battle},
    {"battle_late", BattleLate},
    {"boss_fight", BossFight},
    {"ultimates",
     [](HudLayoutTest& t) { Page(t, [] { GameUILogic::Instance().ShowBigSkillInfoPage(); }); }},
    {"skill_book",
     [](HudLayoutTest& t) {
       Page(t, [] { GameUILogic::Instance().view->skillBookBtn->Click(); });
     }},
    {"reroll",
     [](HudLayoutTest& t) { Page(t, [] { GameUILogic::Instance().OpenRevertSkillPage(1); }); }},
    {"boss_reward",
     [](HudLayoutTest& t) { Page(t, [] { GameUILogic::Instance().ShowBossInfoPage(); }); }},
    {"dart", [](HudLayoutTest& t) { Page(t, [] { GameUILogic::Instance().ShowDartInfoPage(); }); }},
    {"ninja",
     [](HudLayoutTest& t) { Page(t, [] { GameUILogic::Instance().OpenRoleInfoPage(1); }); }},
    {"wheel", [](HudLayoutTest& t) { Page(t, [] { GameManager::Instance().ShowDrawPage(4); }); }},
    {"guide",
     [](HudLayoutTest& t) {
       GameManager::Instance().StartGame();
       t.game().Advance(3.5);  // the level's number shows under the guide
     }},
    {"start_banner",
     [](HudLayoutTest& t) {
       GameManager::Instance().StartGame();
       t.game().Advance(0.1);
       TipsUILogic::Instance().view->closeBtn_guideTip->Click();
       t.game().Advance(3.6);
     }},
    {"ultimate_banner",
     [](HudLayoutTest& t) {
       t.StartBattle();
       TipsUILogic::Instance().StartShowBigSkillTips();
       t.game().Advance(1.1);
     }},
    {"coin_prize",
     [](HudLayoutTest& t) {
       t.StartBattle();
       TipsUILogic::Instance().ShowMoneyTipsOneShot(1800, 0.5f);
       t.game().Advance(0.8);  // the burst's stars gone, the amount still up
     }},
    {"low_time",
     [](HudLayoutTest& t) {
       t.StartBattle();
       TipsUILogic::Instance().StartTimeTipAni();
       GameUIView& view = *GameUILogic::Instance().view;
       view.timeAddTipGroup->gameObject().SetActive(true);
       // The clock's red pulse at its height, as the timer shows it in the last ten seconds.
       view.timeText2->text = "00:09";
       view.timeText2->color.w = 1;
       t.game().Advance(0.45);
     }},
    {"text_tip",
     [](HudLayoutTest& t) {
       t.StartBattle();
       TipsUILogic::Instance().ShowNormalTips("金币不足", 1);
       t.game().Advance(0.2);
     }},
    {"end_of_level",
     [](HudLayoutTest& t) {
       t.StartBattle();
       GameUILogic::Instance().ShowValueChangePage(0, false);
       t.game().Advance(1.5);
     }},
};

INSTANTIATE_TEST_SUITE_P(Screens, HudLayoutTable, ::testing::ValuesIn(kScreens),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace game::testing
