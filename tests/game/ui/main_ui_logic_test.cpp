/*
 * Plays the title screen inside the whole game scene, with real frames and a temporary save
 * folder. Each test begins 0.1 s after the scene has started, acts by pushing pointer events or by
 * clicking a button from code, and advances the engine when the effect needs time. Results are
 * then read back from the game's singletons: the run count, the saved progress, the battle state
 * and the active flags of the canvases.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <regex>
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/platform/pointer_event.h"
#include "engine/scene/game_object.h"
#include "engine/storage/player_prefs.h"
#include "engine/storage/temp_folder.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "game/core/data_cache.h"
#include "game/core/game_data.h"
#include "game/core/game_manager.h"
#include "game/core/game_prefab.h"
#include "game/core/run_stats.h"
#include "game/core/sound_manager.h"
#include "game/core/ui_util.h"
#include "game/scenes/game_scene_builder.h"
#include "game/ui/main_ui_logic.h"
#include "game/ui/main_ui_view.h"
#include "tests/game/scenes/scene_options_fixture.h"

namespace game {
namespace {

// The game scene as it opens: on the title screen, no run yet.
class MainUILogicTest : public ::testing::Test {
 protected:
  // The assertion is fatal, so when the scene fails to start the test body is skipped and menu and
  // view, still null, are not dereferenced.
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(StartGameScene(engine, testing::SceneOptions(data.path()), &error)) << error;
    menu = &MainUILogic::Instance();
    view = menu->view.Get();
    engine.Advance(0.1);
  }

  // A press and release at the window pixel, as a finger's tap.
  void Tap(glm::vec2 at) {
    // Down and up go in on separate frames, so each tap costs two frames of game time.
    engine.PushPointer({engine::PointerEvent::Kind::Down, at, 0});
    engine.Frame(engine::Engine::kHeadlessFrame);
    engine.PushPointer({engine::PointerEvent::Kind::Up, at, 0});
    engine.Frame(engine::Engine::kHeadlessFrame);
  }

  bool MenuShown() const { return GameManager::Instance().mainUICanvas->gameObject().activeSelf(); }
  int RunsStarted() const { return static_cast<int>(RunStats::Instance().runs_started); }

  engine::Engine engine{7};
  engine::TempFolder data;
  MainUILogic* menu = nullptr;
  MainUIView* view = nullptr;
};

// Where the start button lies on the 1080x1920 window.
constexpr glm::vec2 kStartButton{540, 1310};

TEST_F(MainUILogicTest, TheSceneOpensOnTheMenuWithEveryWidgetAndItsMusic) {
  ASSERT_NE(GameManager::Instance().mainUICanvas.Get(), nullptr);
  EXPECT_EQ(GameManager::Instance().mainUICanvas->sortingOrder, 15);
  EXPECT_TRUE(MenuShown());
  EXPECT_EQ(RunsStarted(), 0);
  EXPECT_TRUE(view->dart1 && view->dart2 && view->versionText && view->startBtn &&
              view->resetAllDataBtn && view->startGroup && view->logoGroup && view->mapGroup &&
              view->mask);
  ASSERT_EQ(view->logoList.size(), 3u);
  for (const auto& part : view->logoList) EXPECT_TRUE(part);
  EXPECT_GE(view->floorList.size(), 2u);
  EXPECT_FALSE(view->mask->gameObject().activeSelf());
  EXPECT_EQ(SoundManager::Instance().bgmAS->clip, SoundManager::Instance().mainBGM);

  // The darts turn 10 degrees a step, opposite ways; the logo parts fly home.
  auto& flying = *view->logoList[1]->gameObject().GetComponent<engine::RectTransform>();
  // At this point the part is expected 600 units to the right of its home, so home is worked out
  // here, before the flight has moved it.
  const glm::vec2 logoHome = flying.anchoredPosition - glm::vec2(600, 0);
  const float before = view->dart1->transform().localEulerAngles().z;
  engine.RunFixedSteps(1);
  const float turned = view->dart1->transform().localEulerAngles().z - before;
  // The remainder folds the difference into -180..180, so a turn that crosses zero still compares:
  // from 5 to 355 degrees the raw difference is 350, which becomes -10.
  EXPECT_NEAR(std::remainder(turned, 360.0f), -10.0f, 1e-3);
  engine.Advance(3);
  EXPECT_NEAR(glm::distance(flying.anchoredPosition, logoHome), 0, 1e-3);
  EXPECT_NEAR(view->logoList[0]->color.w, 1, 1e-3);
}

TEST_F(MainUILogicTest, TheVersionTextShowsTheBuildsVersion) {
  const std::string text = view->versionText->text;
  EXPECT_EQ(text, std::string("Ver: ") + DARTDOJO_VERSION);
  // The first check ties the text to the build's macro and this one to its shape: three numbers
  // with dots between, so "Ver: 1.2" would fail.
  EXPECT_TRUE(std::regex_match(text, std::regex(R"(Ver: \d+\.\d+\.\d+)"))) << text;
}

TEST_F(MainUILogicTest, ADoubleTapOnStartBeginsOneRunAndTheMaskTakesTheSecond) {
  // Proves that the fixed pixel still hits the start button. If the layout moved, the taps below
  // would miss and the test would fail for a misleading reason.
  ASSERT_EQ(engine.events().Raycast(kStartButton),
            view->startBtn->gameObject().GetComponent<engine::Graphic>());
  Tap(kStartButton);
  EXPECT_TRUE(view->mask->gameObject().activeSelf());
  EXPECT_EQ(RunsStarted(), 0);  // the fade runs first
  // The same pixel now hits the mask, which is why the second tap cannot reach the button.
  EXPECT_EQ(engine.events().Raycast(kStartButton),
            view->mask->gameObject().GetComponent<engine::Graphic>());
  Tap(kStartButton);
  // A click made by code past the mask does not start another either.
  view->startBtn->Click();
  engine.Advance(MainUILogic::kStartFade + 0.2);
  EXPECT_EQ(RunsStarted(), 1);
  EXPECT_FALSE(MenuShown());
  EXPECT_TRUE(GameManager::Instance().gameUICanvas->gameObject().activeSelf());
  // A second run started late by the extra tap or click would show up in these five seconds.
  engine.Advance(5);
  EXPECT_EQ(RunsStarted(), 1);
  EXPECT_EQ(GameData::Instance().当前关卡ID, 1);
}

TEST_F(MainUILogicTest, ResetErasesAllProgressAndTheNextRunIsANewPlayers) {
  DataCache& store = DataCache::Instance();
  // Both records are copied before anything is bought, as the baseline that the reset must
  // restore.
  const NinjaDataType newNinja = store.GetNinjaData(0);
  const DartDataType newDart = store.GetDartData();
  store.AddMoney(5000);
  store.SetLevelData(9);
  // The purchases must succeed, or the reset would have no levels to erase and the checks below
  // would prove nothing.
  ASSERT_TRUE(store.NinjaLevelUp(0));
  ASSERT_TRUE(store.DartLevelUp());
  UIUtil::写入一个持久化数据("loading50");
  GameData& battle = GameData::Instance();
  // The battle state keeps its own dart level beside the stored one. It is raised by hand here so
  // that the reset has to bring back both.
  battle.当前飞镖等级 = store.GetDartData().level;
  ASSERT_GT(battle.当前总金钱数目, 0);

  view->resetAllDataBtn->Click();
  engine::PlayerPrefs& prefs = engine.prefs();
  EXPECT_FALSE(prefs.HasKey("loading50"));
  EXPECT_EQ(store.GetCurrentMoneyNum(), 0);
  EXPECT_EQ(store.GetCurrentLevelData(), 0);
  EXPECT_EQ(battle.当前总金钱数目, 0);
  EXPECT_EQ(battle.当前飞镖等级, newDart.level);

  view->startBtn->Click();
  // The run begins only after the fade, so the battle values are read four seconds past it.
  engine.Advance(MainUILogic::kStartFade + 4);
  EXPECT_EQ(RunsStarted(), 1);
  EXPECT_EQ(battle.当前关卡ID, 1);
  EXPECT_EQ(battle.当前飞镖等级, newDart.level);
  EXPECT_EQ(battle.当前飞镖升级进度, newDart.progress);
  EXPECT_TRUE(store.GetNinjaData(0) == newNinja);
}

// A button's place under mapGroup is also its index into the sprite list and the material list, so
// the three must keep the same length and order.
TEST_F(MainUILogicTest, EachMapButtonDressesTheFloorInItsMaterial) {
  const GamePrefab& prefab = GamePrefab::Instance();
  engine::Transform& maps = view->mapGroup->transform();
  ASSERT_GT(maps.childCount(), 1u);
  EXPECT_EQ(prefab.mapImgList.size(), maps.childCount());
  EXPECT_EQ(prefab.mapMaterialList.size(), maps.childCount());
  // Only the first two floor pieces are dressed. A third one, when there is one, is remembered
  // here to show that it keeps its material.
  const auto untouched = view->floorList.size() > 2 ? view->floorList[2]->material : nullptr;
  // Counts down on an unsigned index: the test comes before the decrement, so three children give
  // 2, 1, 0 and the loop ends without using a wrapped value.
  for (size_t map = maps.childCount(); map-- > 0;) {
    engine::GameObject& button = maps.GetChild(map).gameObject();
    EXPECT_EQ(button.GetComponent<engine::Image>()->sprite, prefab.mapImgList[map]) << map;
    button.GetComponent<engine::Button>()->Click();
    EXPECT_EQ(view->floorList[0]->material, prefab.mapMaterialList[map]) << map;
    EXPECT_EQ(view->floorList[1]->material, prefab.mapMaterialList[map]) << map;
  }
  if (untouched) {
    EXPECT_EQ(view->floorList[2]->material, untouched);
  }
  // The choice is not stored: nothing but the floor changed.
  EXPECT_EQ(RunsStarted(), 0);
}

}  // namespace
}  // namespace game
