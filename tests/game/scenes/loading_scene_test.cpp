/*
 * Follows the start of the app from the loading scene to the menu. Some tests advance an engine
 * within the process and look at its scenes, while the last one runs the built binary and reads
 * the files it leaves. Both ways check that reaching the menu starts no run. A failed preparation
 * must keep the loading scene open and say which file was missing.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/engine.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/world.h"
#include "engine/storage/asset_bundle.h"
#include "engine/storage/temp_folder.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "game/ads/new_sdk_manager.h"
#include "game/core/asset_manager.h"
#include "game/core/game_manager.h"
#include "game/core/level_config.h"
#include "game/core/run_stats.h"
#include "game/scenes/game_scene_builder.h"
#include "game/scenes/game_scene_preparation.h"
#include "game/scenes/loading_scene_builder.h"
#include "game/ui/main_ui_logic.h"
#include "tests/game/scenes/scene_options_fixture.h"

namespace game {
namespace {

namespace fs = std::filesystem;

// Takes the assets folder separately, so that a test can point the app at an empty one. Waiting
// for the preparation lets the tests expect it to be finished at a fixed simulated time, however
// slow the machine.
GameSceneOptions AppOptions(const fs::path& assets, const fs::path& dataFolder) {
  GameSceneOptions options = testing::SceneOptions(dataFolder);
  options.assetsFolder = assets;
  options.waitForPreparation = true;
  return options;
}

TEST(LoadingSceneTest, TheAppOpensOnTheLoadingSceneAndComesToTheMenu) {
  engine::TempFolder data;
  engine::Engine engine(3);
  // The count covers the whole process and may include bundles opened by earlier tests, so only
  // the difference from here is compared.
  const int bundlesOpened = engine::AssetBundle::OpenCount();
  auto preparation =
      StartLoadingScene(engine, AppOptions(fs::path(DARTDOJO_BINARY_DIR) / "assets", data.path()));
  EXPECT_EQ(engine.scenes().activeBuildIndex(), kLoadingSceneIndex);
  engine.Advance(1.0);
  EXPECT_EQ(engine.scenes().activeBuildIndex(), kLoadingSceneIndex);
  // After one second the work is done but the loading scene still shows; the change comes within
  // the next second.
  EXPECT_TRUE(preparation->prepared());
  engine.Advance(1.0);
  ASSERT_EQ(engine.scenes().activeBuildIndex(), kGameSceneIndex);
  EXPECT_FALSE(preparation->failed());
  EXPECT_EQ(engine.world().Find("LoadingCanvas"), nullptr);
  // One advert object came along from the loading scene; the game scene's own stood down.
  engine.Advance(0.1);
  // Inactive objects are counted too, so a duplicate that was merely switched off would fail this.
  EXPECT_EQ(engine.world().FindObjectsOfType<NewSDKManager>(true).size(), 1u);
  EXPECT_TRUE(GameManager::Instance().mainUICanvas->gameObject().activeInHierarchy());
  EXPECT_TRUE(MainUILogic::Instance().gameObject().activeInHierarchy());
  // Ten idle seconds at the menu, to show that no run begins by itself.
  engine.Advance(10);
  EXPECT_EQ(RunStats::Instance().runs_started, 0);
  // The preparation read the bundle; the scene's start took its tables without reading again.
  EXPECT_EQ(engine::AssetBundle::OpenCount() - bundlesOpened, 1);
  EXPECT_FALSE(LevelConfig::AllConfig().empty());
  EXPECT_EQ(AssetManager::Instance().loadedBundleDic.count("jsonconfig"), 1u);
}

// A phone taller than 9:16 or a squarer window: the loading screen's backdrop covers all of it.
TEST(LoadingSceneTest, TheBackdropCoversAScreenOfAnyShape) {
  engine::TempFolder data;
  engine::Engine engine(3);
  StartLoadingScene(engine, AppOptions(fs::path(DARTDOJO_BINARY_DIR) / "assets", data.path()));
  const engine::GameObject* backdrop = engine.world().Find("background");
  ASSERT_NE(backdrop, nullptr);
  const auto& rect = *backdrop->GetComponent<engine::RectTransform>();
  const engine::Canvas& canvas = *engine::Canvas::RootCanvasOf(*backdrop);
  // The first screen is 9:20, taller than 9:16, and the other two are 3:4. The rectangles are
  // computed from the size passed in, so no window and no advance of time are needed.
  for (const glm::vec2 screen : {glm::vec2(1080, 2400), glm::vec2(600, 800), glm::vec2(450, 600)}) {
    EXPECT_EQ(rect.Rect(screen), canvas.Rect(screen)) << screen.x << "x" << screen.y;
  }
}

TEST(LoadingSceneTest, AMissingBundleKeepsTheLoadingSceneAndNamesTheFile) {
  engine::TempFolder data;
  engine::TempFolder assets;
  engine::Engine engine(3);
  auto preparation = StartLoadingScene(engine, AppOptions(assets.path(), data.path()));
  // Longer than the two seconds a successful start takes, so still being on the loading scene
  // means that it stopped there.
  engine.Advance(3.0);
  EXPECT_TRUE(preparation->failed());
  EXPECT_NE(preparation->failure().find((assets / "Android/jsonconfig.ab").string()),
            std::string::npos)
      << preparation->failure();
  EXPECT_EQ(engine.scenes().activeBuildIndex(), kLoadingSceneIndex);
}

// Runs the built game with `options`, its report written to `report`; the exit code.
int RunGame(const std::string& options, const fs::path& report) {
  const std::string command = (fs::path(DARTDOJO_BINARY_DIR) / "dartdojo").string() + " " +
                              options + " --report " + report.string() + " >/dev/null 2>&1";
  const int status = std::system(command.c_str());
  // std::system returns a wait status, not an exit code, so it has to be unpacked. A result of -1
  // means the command did not exit normally, which no test mistakes for success.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A file that cannot be opened gives an empty string, so the searches of the callers fail and the
// test reports it.
std::string ReadFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

int RunsStarted(const fs::path& report) {
  // Parsing is told not to throw. Broken or empty text and a report without the count both give
  // -1, which cannot be confused with the 0 of an app that started no run.
  const auto json = nlohmann::json::parse(ReadFile(report), nullptr, false);
  return json.is_discarded() ? -1 : json.value("runs_started", -1);
}

// The binary: through the loading scene (its marks once per installation) to the menu, where a
// run starts only by the start button.
TEST(LoadingSceneTest, TheHeadlessAppPassesThroughLoadingToTheMenu) {
  engine::TempFolder data;
  const fs::path report = data / "report.json";
  // Both starts share one data folder, so the second is a later start of the same installation.
  for (int start = 0; start < 2; ++start) {
    ASSERT_EQ(RunGame("--headless --seconds 6 --data-dir " + data.path().string(), report), 0);
    EXPECT_EQ(RunsStarted(report), 0);
  }
  const std::string analytics = ReadFile(data / "analytics.jsonl");
  for (const char* mark : {"\"loading50\"", "\"loading100\""}) {
    // The quotes are part of the mark, so it matches a whole JSON string. The second search begins
    // one character further on and must find nothing, although the app was started twice.
    const size_t first = analytics.find(mark);
    ASSERT_NE(first, std::string::npos) << analytics;
    EXPECT_EQ(analytics.find(mark, first + 1), std::string::npos) << mark;
  }

  const fs::path session = data / "session.jsonl";
  ASSERT_EQ(
      RunGame("--headless --fresh --bot --seed 4 --seconds 6 --record " + session.string(), report),
      0);
  // The same report file held 0 after the earlier starts, so a 1 shows that this process wrote it
  // and that the bot began a run.
  EXPECT_EQ(RunsStarted(report), 1);
  // The bot's first input is the start button's click, which a replay makes again.
  const std::string recorded = ReadFile(session);
  EXPECT_NE(recorded.find("\"kind\":\"click\",\"path\":\"MainUICanvas#0/startGroup#0/startBtn#0\""),
            std::string::npos)
      << recorded;
}

}  // namespace
}  // namespace game
