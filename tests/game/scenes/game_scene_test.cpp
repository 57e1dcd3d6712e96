/*
 * Runs the complete game scene from start-up: a level is played, lost or won through pointer
 * input, and the pages opened from the HUD are checked for the widgets their code writes to. Each
 * test gets a new engine and an empty temporary store, starts a run and closes the first-run
 * guide, so it begins with the clock running and no saved progress. The page tests first look at
 * the hidden pages, then click HUD buttons and check that the right page opens with the right
 * numbers. Shared helpers check groups, children and item templates by name.
 */
#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/engine.h"
#include "engine/scene/world.h"
#include "engine/storage/temp_folder.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/combat/big_skill_ui_logic.h"
#include "game/combat/big_skill_view.h"
#include "game/combat/revert_skill_logic.h"
#include "game/combat/revert_skill_view.h"
#include "game/combat/skill_book_ui_logic.h"
#include "game/combat/skill_book_ui_view.h"
#include "game/core/big_skill_config.h"
#include "game/core/config_number.h"
#include "game/core/data_cache.h"
#include "game/core/game_data.h"
#include "game/core/game_manager.h"
#include "game/core/game_prefab.h"
#include "game/core/skill_config.h"
#include "game/field/boss_info_logic.h"
#include "game/field/boss_info_view.h"
#include "game/field/enemy.h"
#include "game/scenes/game_scene_builder.h"
#include "game/ui/dart_info_logic.h"
#include "game/ui/dart_info_view.h"
#include "game/ui/game_ui_logic.h"
#include "game/ui/game_ui_view.h"
#include "game/ui/level_up_page_view.h"
#include "game/ui/role_info_logic.h"
#include "game/ui/role_info_view.h"
#include "game/ui/tips_ui_logic.h"
#include "game/ui/tips_ui_view.h"
#include "tests/game/scenes/scene_options_fixture.h"

namespace game {
namespace {

// The whole game scene, built as the app builds it, with a fixed seed and a fresh store.
class GameSceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    // An ASSERT in SetUp keeps the test body from running, so a scene that failed to start is
    // reported with its error instead of crashing on missing singletons.
    ASSERT_TRUE(StartGameScene(engine, testing::SceneOptions(data.path()), &error)) << error;
    GameManager::Instance().StartGame();
    // The first run shows the guide picture over the field until the player closes it.
    engine.Advance(0.1);
    TipsUILogic::Instance().view->closeBtn_guideTip->Click();
  }

  // Holds a finger on the field for `seconds`, then lifts it.
  void Hold(double seconds) {
    engine.PushPointer({engine::PointerEvent::Kind::Down, {540, 700}, 0});
    engine.Advance(seconds);
    engine.PushPointer({engine::PointerEvent::Kind::Up, {540, 700}, 0});
    // The extra time lets the release be handled before a next press, so repeated calls count as
    // separate holds.
    engine.Advance(0.3);
  }

  engine::Engine engine{5};
  engine::TempFolder data;
};

TEST_F(GameSceneTest, ARunSpawnsTheFirstLevelAndTheClockRunsDown) {
  // The level clock starts at 30 s, so after 8 s somewhat more than 20 s should be left.
  engine.Advance(8);
  GameData& battle = GameData::Instance();
  EXPECT_EQ(battle.当前关卡ID, 1);
  EXPECT_FALSE(battle.场上怪物列表.empty());
  EXPECT_GT(battle.当前剩余时间, 20);
  EXPECT_LT(battle.当前剩余时间, 30);
  // The level flow asks for the quality the drawing is tuned for, below the engine's default.
  EXPECT_EQ(engine.qualityLevel(), 3);
}

TEST_F(GameSceneTest, HoldingOnTheFieldKillsMonstersAndPaysCoins) {
  engine.Advance(5);
  // Twelve rounds of 2.0 s held and 0.3 s lifted make 27.6 s of play. Coins pay when they land and
  // not when they drop, so the money is read after a further wait.
  for (int i = 0; i < 12; ++i) Hold(2.0);
  engine.Advance(8);  // coins still in flight land and pay
  EXPECT_GT(GameData::Instance().当前关卡ID, 1);
  EXPECT_GT(DataCache::Instance().GetCurrentMoneyNum(), 0);
}

TEST_F(GameSceneTest, AnUntouchedRunFailsWhenTheClockRunsOutAndStartsAgain) {
  GameData& battle = GameData::Instance();
  // Just past the 30 s clock, with no input given.
  engine.Advance(31);
  EXPECT_TRUE(battle.isGameOver);
  // The field clears, the ninjas walk off, the next run starts and the end-of-level page holds it.
  engine.Advance(6);
  // The lost flag is already cleared for the new run, but a time scale of 0 keeps it frozen until
  // the page's button is clicked. Without that click no monster would appear below.
  EXPECT_FALSE(battle.isGameOver);
  EXPECT_EQ(engine.clock().timeScale(), 0);
  GameUILogic::Instance().view->nextBtn->Click();
  engine.Advance(1);
  EXPECT_EQ(engine.clock().timeScale(), 1);
  engine.Advance(5);
  EXPECT_EQ(battle.当前关卡ID, 1);
  EXPECT_FALSE(battle.场上怪物列表.empty());
}

// A group of the dart or ninja page with every child its page writes.
void ExpectLevelGroup(const engine::Ref<engine::Transform>& group, bool withQuality) {
  // ASSERT leaves just this helper, not the test that called it, so the other groups are still
  // checked after a failure.
  ASSERT_TRUE(group);
  engine::Transform* icon = group->Find("icon");
  ASSERT_NE(icon, nullptr);
  EXPECT_NE(icon->gameObject().GetComponent<engine::Image>(), nullptr);
  for (const char* text : {"level", "attack", "qualityText"}) {
    // The dart page has no quality line, so the missing child is accepted there; the ninja page
    // must have it.
    if (std::string_view(text) == "qualityText" && !withQuality) continue;
    engine::Transform* child = group->Find(text);
    ASSERT_NE(child, nullptr) << text;
    EXPECT_NE(child->gameObject().GetComponent<engine::Text>(), nullptr) << text;
  }
}

void ExpectLevelUpWidgets(const LevelUpPageView& view, bool withQuality) {
  ExpectLevelGroup(view.currentGroup, withQuality);
  ExpectLevelGroup(view.nextGroup, withQuality);
  EXPECT_TRUE(view.slider && view.progress && view.costText && view.levelUpButton &&
              view.videroButton && view.closeBtn);
}

TEST_F(GameSceneTest, TheUpgradePagesWaitHiddenWithEveryWidgetAndOpenFromTheHud) {
  GameManager& flow = GameManager::Instance();
  // The numbers are sorting orders: a higher canvas is drawn over a lower one, so these three
  // stack in the order boss, dart, ninja.
  const std::vector<std::pair<engine::Canvas*, int>> canvases = {{flow.bossInfoCanvas.Get(), 24},
                                                                 {flow.dartInfoCanvas.Get(), 25},
                                                                 {flow.roleCanvas.Get(), 26}};
  for (const auto& [canvas, order] : canvases) {
    ASSERT_NE(canvas, nullptr) << order;
    EXPECT_FALSE(canvas->gameObject().activeSelf()) << order;
    EXPECT_EQ(canvas->sortingOrder, order);
  }
  // The views can be reached while their canvases are hidden, so the widgets are checked before
  // any page is opened.
  const BossInfoView& boss = *BossInfoLogic::Instance().view;
  EXPECT_TRUE(boss.getBtn && boss.videoBtn && boss.closeBtn && boss.levelText && boss.moneyText1 &&
              boss.moneyText2 && boss.bossHead && boss.maker);
  EXPECT_EQ(boss.bossHeadList.size(), 5u);
  ASSERT_EQ(boss.slashList.size(), 2u);
  EXPECT_TRUE(boss.slashList[0] && boss.slashList[1]);
  // The flag says whether the groups show a quality line: false for darts, true for ninjas.
  ExpectLevelUpWidgets(*DartInfoLogic::Instance().view, false);
  ExpectLevelUpWidgets(*RoleInfoLogic::Instance().view, true);

  GameUIView& hud = *GameUILogic::Instance().view;
  // Buttons are clicked through their component and not by a pointer at a place on the screen, so
  // the dart page can stay open while the next one is opened.
  hud.dartInfoBtn->Click();
  EXPECT_TRUE(flow.dartInfoCanvas->gameObject().activeSelf());
  EXPECT_EQ(DartInfoLogic::Instance().view->costText->text, "2350");
  // The child's index in the group is the position the page must open for, here 2. The cost is
  // compared with the store's own figure, so a change in prices does not break this line.
  hud.levelUpGroup->GetChild(2).Find("icon")->gameObject().GetComponent<engine::Button>()->Click();
  EXPECT_TRUE(flow.roleCanvas->gameObject().activeSelf());
  EXPECT_EQ(RoleInfoLogic::Instance().positionID, 2);
  EXPECT_EQ(RoleInfoLogic::Instance().view->costText->text,
            std::to_string(DataCache::Instance().GetNinjaData(2).GetLevelUpCost()));
}

// Every named child of a page's card or item, each with the component the page writes.
template <class T>
void ExpectChildren(engine::Transform& item, std::initializer_list<const char*> names) {
  // T has to be named by the caller, as it cannot be deduced from the arguments. A missing child
  // ends the helper at once, because the component check would otherwise use a null pointer.
  for (const char* name : names) {
    engine::Transform* child = item.Find(name);
    ASSERT_NE(child, nullptr) << name;
    EXPECT_NE(child->gameObject().GetComponent<T>(), nullptr) << name;
  }
}

void ExpectTemplate(const engine::Template& item,
                    const std::function<void(engine::Transform&)>& check) {
  ASSERT_TRUE(item);
  engine::World& world = engine::Engine::Current().world();
  // A template's children can be looked up only on an instance, so a temporary one is made and
  // destroyed after the check. A failed ASSERT inside the check returns here normally, so the
  // instance is still removed.
  engine::GameObject& root = world.Instantiate(item);
  check(root.transform());
  world.Destroy(root);
}

TEST_F(GameSceneTest, TheCombatPagesAreBuiltWithEveryWidgetAndOpenFromTheHud) {
  GameManager& flow = GameManager::Instance();
  // These pages use the orders 21 to 23, just below the upgrade pages at 24 to 26.
  for (const auto& [canvas, order] :
       std::vector<std::pair<engine::Canvas*, int>>{{flow.bigSKillCanvas.Get(), 21},
                                                    {flow.skillBookCanvas.Get(), 22},
                                                    {flow.revertCanvas.Get(), 23}}) {
    ASSERT_NE(canvas, nullptr) << order;
    EXPECT_FALSE(canvas->gameObject().activeSelf()) << order;
    EXPECT_EQ(canvas->sortingOrder, order);
  }
  const BigSkillView& ultimates = *BigSkillUILogic::Instance().view;
  EXPECT_TRUE(ultimates.costIcon && ultimates.costText && ultimates.tip && ultimates.contentRoot &&
              ultimates.closeBtn && ultimates.levelUpBtn && ultimates.videoBtn);
  // Pictures are chosen per configured skill, so the lists may be longer than the table but not
  // shorter.
  EXPECT_GE(ultimates.nameList.size(), BigSkillConfig::AllConfig().size());
  EXPECT_GE(ultimates.grayNameList.size(), BigSkillConfig::AllConfig().size());
  EXPECT_EQ(ultimates.bgList.size(), 2u);
  ExpectTemplate(ultimates.itemPreb, [](engine::Transform& item) {
    ExpectChildren<engine::Image>(item, {"icon", "name", "bg", "frame"});
    ExpectChildren<engine::Button>(item, {"bg"});
    ExpectChildren<engine::Text>(item, {"level", "des"});
  });
  const SkillBookUIView& book = *SkillBookUILogic::Instance().view;
  EXPECT_TRUE(book.costText && book.contentRoot && book.closeBtn && book.levelUpBtn &&
              book.videoBtn);
  ExpectTemplate(book.itemPrefab, [](engine::Transform& item) {
    ExpectChildren<engine::Image>(item, {"bg", "icon", "levelImg"});
    ExpectChildren<engine::Button>(item, {"bg"});
    ExpectChildren<engine::Text>(item, {"level", "name", "des"});
    // The frame needs no particular component here; it just has to exist.
    EXPECT_NE(item.Find("frame"), nullptr);
  });
  const RevertSkillView& reroll = *RevertSkillLogic::Instance().view;
  EXPECT_TRUE(reroll.changeBtn && reroll.videoBtn && reroll.closeBtn && reroll.costText &&
              reroll.icon);
  ASSERT_TRUE(reroll.skillGroupRoot);
  ExpectChildren<engine::Image>(*reroll.skillGroupRoot, {"icon", "levelImg"});
  ExpectChildren<engine::Text>(*reroll.skillGroupRoot, {"name", "des"});
  // Skill icons by id (entry 0 unused), star pictures by star count from 1.
  const GamePrefab& prefab = GamePrefab::Instance();
  for (const auto& [id, row] : SkillConfig::AllConfig()) {
    // The two limits differ because the lists are counted differently: id 5 reads entry 5 and
    // needs six icons, while five stars read entry 4 and need five pictures.
    EXPECT_LT(ConfigNumber::ToInt(id).value_or(0),
              static_cast<int>(prefab.skillIconImgList.size()));
    EXPECT_LE(ConfigNumber::ToInt(row.star).value_or(0),
              static_cast<int>(prefab.skillLevelImgList.size()));
  }

  GameUIView& hud = *GameUILogic::Instance().view;
  hud.bigSkillBtn->Click();
  EXPECT_TRUE(flow.bigSKillCanvas->gameObject().activeSelf());
  // Opening the page has to fill the list with one item for each configured row, neither skipping
  // a row nor adding one twice.
  EXPECT_EQ(ultimates.contentRoot->childCount(), BigSkillConfig::AllConfig().size());
  hud.skillBookBtn->Click();
  EXPECT_TRUE(flow.skillBookCanvas->gameObject().activeSelf());
  EXPECT_EQ(book.contentRoot->childCount(), SkillConfig::AllConfig().size());
  // The second slot's button must pass its own index, so the reroll page opens for position 1 and
  // not for the first ninja.
  hud.levelUpGroup->GetChild(1).Find("bg3")->gameObject().GetComponent<engine::Button>()->Click();
  EXPECT_TRUE(flow.revertCanvas->gameObject().activeSelf());
  EXPECT_EQ(RevertSkillLogic::Instance().currentPositionID, 1);
  EXPECT_EQ(reroll.costText->text, "1000");
}

}  // namespace
}  // namespace game
