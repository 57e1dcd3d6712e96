#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <future>
#include <memory>
#include <string>
#include <utility>

#include "engine/core/engine.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/world.h"
#include "engine/storage/player_prefs.h"
#include "engine/storage/temp_folder.h"
#include "game/ads/new_sdk_manager.h"
#include "game/core/loading_ui_logic.h"
#include "game/core/loading_ui_view.h"
#include "game/scenes/game_scene_builder.h"
#include "game/scenes/loading_scene_builder.h"
#include "sdk/analytics/analytics_client.h"

namespace game {
namespace {

namespace fs = std::filesystem;

// The loading scene in front of a stand-in game scene whose preparation the test controls.
class LoadingScene {
 public:
  // Settings are read from the source tree, while the data folder is the caller's, so nothing is
  // written outside the test's own folder.
  explicit LoadingScene(const fs::path& dataFolder) {
    options.ads.settingsFile = fs::path(DARTDOJO_SOURCE_DIR) / "data/settings.json";
    options.ads.dataFolder = dataFolder;
  }

  using Prepare = decltype(engine::SceneDefinition::prepare);

  // The way of working is chosen and both scenes are registered before the load, because the
  // loading scene goes on to open the game scene by its index.
  void Open(Prepare prepare, bool threaded) {
    engine::SceneManager& scenes = engine.scenes();
    scenes.SetWork(threaded ? engine::SceneManager::Work::kWorkerThread
                            : engine::SceneManager::Work::kAtOnce);
    scenes.Register(kGameSceneIndex,
                    {"Game", std::move(prepare), [](engine::World& world, std::shared_ptr<void>) {
                       // A single named object is enough to recognise that the game scene has been
                       // built.
                       world.CreateObject("GameRoot");
                     }});
    scenes.Register(kLoadingSceneIndex,
                    {"Loading", nullptr, [this](engine::World& world, std::shared_ptr<void>) {
                       BuildLoadingScene(world, options, nullptr);
                     }});
    scenes.LoadScene(kLoadingSceneIndex);
    // Fetched anew on each opening, since the object belongs to the loading scene just created.
    logic = engine.world().FindObjectOfType<LoadingUILogic>(true);
    ASSERT_NE(logic, nullptr);
  }

  // Past the start delay, up to the step the background load began.
  void RunUntilTheLoadStarts() {
    while (!logic->gameSceneOp) engine.Frame(engine::Engine::kHeadlessFrame);
  }
  // Fixed steps until the game scene is in; the count.
  uint64_t StepsUntilTheGameIsIn(uint64_t limit = 1000) {
    // Counts from the current step, not from the engine's start. If the game scene never comes in,
    // the loop ends at the limit and the limit itself is returned.
    const uint64_t from = engine.clock().fixedStepCount();
    while (engine.scenes().activeBuildIndex() != kGameSceneIndex &&
           engine.clock().fixedStepCount() - from < limit) {
      engine.RunFixedSteps(1);
    }
    return engine.clock().fixedStepCount() - from;
  }
  float Fill() const { return logic->view->loadProgressSlider->fillAmount(); }
  float SpinnerZ() const { return logic->view->circle->transform().localEulerAngles().z; }
  int MarksSent(const std::string& id) const {
    const sdk::AnalyticsClient* analytics = NewSDKManager::Analytics();
    // -1 keeps a missing analytics client apart from a client that sent no marks.
    if (!analytics) return -1;
    return static_cast<int>(
        std::count_if(analytics->lines().begin(), analytics->lines().end(),
                      [&](const std::string& line) { return line.find(id) != std::string::npos; }));
  }

  engine::Engine engine;
  GameSceneOptions options;
  // Belongs to the loading scene, so the tests read it, and with it Fill and SpinnerZ, only before
  // the game scene has replaced it.
  LoadingUILogic* logic = nullptr;
};

std::shared_ptr<void> Nothing(const engine::SceneDefinition::Progress&) {
  return nullptr;
}

class LoadingUILogicTest : public ::testing::Test {
 protected:
  engine::TempFolder data;
};

// The load is done immediately, so the bar's own speed is the only thing that delays the switch.
TEST_F(LoadingUILogicTest, AFastLoadFillsTheBarAtItsOwnPaceAndThenSwitches) {
  LoadingScene scene(data.path());
  scene.Open(Nothing, false);
  EXPECT_EQ(scene.Fill(), 0);
  scene.RunUntilTheLoadStarts();
  EXPECT_GE(scene.engine.clock().time(), LoadingUILogic::kStartDelay - 1e-6);
  // The finished game scene is held back until the bar allows it to activate.
  EXPECT_FALSE(scene.logic->gameSceneOp->allowSceneActivation);
  // The first 30 steps fill 30 * 0.015 = 0.45 of the bar, so it cannot reach its end, where a step
  // would be cut short.
  for (int step = 1; step <= 30; ++step) {
    const float before = scene.Fill();
    const float turnedBefore = scene.SpinnerZ();
    scene.engine.RunFixedSteps(1);
    ASSERT_NEAR(scene.Fill() - before, LoadingUILogic::kStepFill, 1e-5) << step;
    EXPECT_NE(scene.SpinnerZ(), turnedBefore) << step;
  }
  EXPECT_EQ(scene.engine.scenes().activeSceneName(), "Loading");
  const uint64_t rest = scene.StepsUntilTheGameIsIn();
  // 1 / 0.015 steps in all: the bar cannot be full sooner, whatever the load's pace.
  EXPECT_GE(30 + rest, 67u);
  EXPECT_LE(30 + rest, 69u);
  EXPECT_EQ(scene.engine.scenes().activeSceneName(), "Game");
  EXPECT_NE(scene.engine.world().Find("GameRoot"), nullptr);
  EXPECT_EQ(scene.engine.world().Find("LoadingCanvas"), nullptr);
}

// Holds a preparation on the worker thread until opened; opens itself when it goes, so a failed
// check never leaves the scene manager waiting for the worker.
class Gate {
 public:
  ~Gate() { Open(); }
  void Open() {
    // Setting a promise twice throws, and the destructor calls Open again after a test has opened
    // the gate itself.
    if (!opened_) release_.set_value();
    opened_ = true;
  }
  // Returned by value, so the worker waits on its own copy of the shared future.
  std::shared_future<void> released() { return released_; }

 private:
  std::promise<void> release_;
  // Declared after the promise because it is initialised from it.
  std::shared_future<void> released_ = release_.get_future().share();
  bool opened_ = false;
};

TEST_F(LoadingUILogicTest, ASlowLoadHoldsTheBarATenthAheadOfItsProgress) {
  // Declared before the scene, so it outlives the worker that refers to it.
  std::promise<void> reported;
  LoadingScene scene(data.path());
  Gate gate;  // after the scene: it opens before the scene manager waits for the worker
  scene.Open(
      [&reported, released = gate.released()](const engine::SceneDefinition::Progress& progress) {
        progress(0.3f);
        reported.set_value();
        released.wait();
        return std::shared_ptr<void>();
      },
      true);
  scene.RunUntilTheLoadStarts();
  // Waits until the worker has reported its progress, so the value read next does not depend on
  // how fast the thread runs.
  reported.get_future().wait();
  const float held = scene.logic->gameSceneOp->progress() + LoadingUILogic::kLead;
  // Sixty steps could fill 60 * 0.015 = 0.9 of the bar, more than enough to reach the point where
  // it is held.
  scene.engine.RunFixedSteps(60);
  EXPECT_GE(scene.Fill(), held - 1e-5f);
  // The bar advances in whole steps and may therefore stop up to one step beyond the held value.
  EXPECT_LE(scene.Fill(), held + LoadingUILogic::kStepFill + 1e-5f);
  const float fill = scene.Fill();
  const float turned = scene.SpinnerZ();
  scene.engine.RunFixedSteps(20);
  // Exact equality is meant: while the bar is held, neither it nor the spinner moves at all.
  EXPECT_EQ(scene.Fill(), fill);
  EXPECT_EQ(scene.SpinnerZ(), turned);
  EXPECT_EQ(scene.engine.scenes().activeSceneName(), "Loading");

  gate.Open();
  // Fixed steps pass faster than real time, so without this wait the step limit could run out
  // before the worker has finished.
  scene.logic->gameSceneOp->WaitUntilPrepared();
  scene.StepsUntilTheGameIsIn();
  EXPECT_EQ(scene.engine.scenes().activeSceneName(), "Game");
}

TEST_F(LoadingUILogicTest, TheMarksAreSentOncePerInstallationNotPerStart) {
  const fs::path store = data / "prefs.sqlite";
  auto start = [&] {
    LoadingScene scene(data.path());
    // The store has to be in place before the scene opens. Both starts use the same file, which is
    // how the second knows what the first has sent.
    scene.engine.SetPrefs(engine::PlayerPrefs::Open(store));
    scene.Open(Nothing, false);
    scene.StepsUntilTheGameIsIn();
    EXPECT_EQ(scene.engine.scenes().activeSceneName(), "Game");
    // Neither mark's name contains the other, so the text search counts them separately.
    return std::pair(scene.MarksSent("loading50"), scene.MarksSent("loading100"));
  };
  EXPECT_EQ(start(), std::pair(1, 1));
  EXPECT_EQ(start(), std::pair(0, 0));
}

TEST_F(LoadingUILogicTest, AScenePreparedUnusableKeepsTheLoadingScene) {
  LoadingScene scene(data.path());
  scene.Open(Nothing, false);
  // Can be set only after Open, which creates the logic, and still comes before any step has run.
  scene.logic->preparedSceneUsable = [] { return false; };
  // Getting the full limit back means that the switch never came. The bar has filled to 1 all the
  // same, so it is the failed check and not a slow load that holds the scene.
  EXPECT_EQ(scene.StepsUntilTheGameIsIn(200), 200u);
  EXPECT_EQ(scene.engine.scenes().activeSceneName(), "Loading");
  EXPECT_EQ(scene.Fill(), 1);
}

}  // namespace
}  // namespace game
