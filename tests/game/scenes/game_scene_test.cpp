#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/engine.h"
#include "engine/scene/world.h"
#include "engine/storage/temp_folder.h"
#include "game/core/data_cache.h"
#include "game/core/game_data.h"
#include "game/core/game_manager.h"
#include "game/field/enemy.h"
#include "game/scenes/game_scene_builder.h"
#include "game/ui/game_ui_logic.h"
#include "game/ui/game_ui_view.h"
#include "game/ui/tips_ui_logic.h"
#include "game/ui/tips_ui_view.h"

namespace game {
namespace {

namespace fs = std::filesystem;

// The whole game scene, built as the app builds it, with a fixed seed and a fresh store.
class GameSceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GameSceneOptions options;
    options.assetsFolder = fs::path(DARTDOJO_BINARY_DIR) / "assets";
    options.ads.settingsFile = fs::path(DARTDOJO_SOURCE_DIR) / "data/settings.json";
    options.ads.dataFolder = data.path();
    std::string error;
    ASSERT_TRUE(StartGameScene(engine, options, &error)) << error;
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
    engine.Advance(0.3);
  }

  engine::Engine engine{5};
  engine::TempFolder data;
};

TEST_F(GameSceneTest, ARunSpawnsTheFirstLevelAndTheClockRunsDown) {
  engine.Advance(8);
  GameData& battle = GameData::Instance();
  EXPECT_EQ(battle.当前关卡ID, 1);
  EXPECT_FALSE(battle.场上怪物列表.empty());
  EXPECT_GT(battle.当前剩余时间, 20);
  EXPECT_LT(battle.当前剩余时间, 30);
}

TEST_F(GameSceneTest, HoldingOnTheFieldKillsMonstersAndPaysCoins) {
  engine.Advance(5);
  for (int i = 0; i < 12; ++i) Hold(2.0);
  engine.Advance(8);  // coins still in flight land and pay
  EXPECT_GT(GameData::Instance().当前关卡ID, 1);
  EXPECT_GT(DataCache::Instance().GetCurrentMoneyNum(), 0);
}

TEST_F(GameSceneTest, AnUntouchedRunFailsWhenTheClockRunsOutAndStartsAgain) {
  GameData& battle = GameData::Instance();
  engine.Advance(31);
  EXPECT_TRUE(battle.isGameOver);
  // The field clears, the ninjas walk off, the next run starts and the end-of-level page holds it.
  engine.Advance(6);
  EXPECT_FALSE(battle.isGameOver);
  EXPECT_EQ(engine.clock().timeScale(), 0);
  GameUILogic::Instance().view->nextBtn->Click();
  engine.Advance(1);
  EXPECT_EQ(engine.clock().timeScale(), 1);
  engine.Advance(5);
  EXPECT_EQ(battle.当前关卡ID, 1);
  EXPECT_FALSE(battle.场上怪物列表.empty());
}

}  // namespace
}  // namespace game
