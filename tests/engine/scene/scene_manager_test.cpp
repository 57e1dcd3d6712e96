/*
 * Drives scene loads through the engine's frames and checks when a prepared scene waits, when it
 * replaces the old one and what its build step is given. A registered scene pairs an optional
 * preparation, whose result travels as an untyped shared_ptr, with a build step that turns it into
 * world objects. The parameterized test holds one sequence of expectations against three Work
 * settings; the tests after it fix kSlices and count slices. In each, LoadSceneAsync starts the
 * load and a later frame activates it.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/world.h"

namespace engine {
namespace {

class SceneManagerTest : public ::testing::TestWithParam<SceneManager::Work> {
 protected:
  void SetUp() override {
    scenes.SetWork(GetParam());
    scenes.Register(0, {"Loading", nullptr,
                        [](World& w, std::shared_ptr<void>) { w.CreateObject("LoadingRoot"); }});
    scenes.Register(1, {"Game",
                        [](const SceneDefinition::Progress& progress) -> std::shared_ptr<void> {
                          // Reports 0.25, 0.5, 0.75 and 1.0. The operation is still expected to
                          // stand at 0.9 while activation is withheld.
                          for (int i = 1; i <= 4; ++i) progress(i / 4.0f);
                          return std::make_shared<int>(42);
                        },
                        [this](World& w, std::shared_ptr<void> prepared) {
                          // The pointer carries no type, so this cast must name the type the
                          // preparation made, here int. builtWith starts at 0, so 42 shows that
                          // the result arrived.
                          builtWith = *static_cast<int*>(prepared.get());
                          w.CreateObject("GameRoot");
                        }});
  }

  Engine engine;
  // Bound to a part of engine, so engine has to stay declared above it.
  SceneManager& scenes = engine.scenes();
  int builtWith = 0;
};

TEST_P(SceneManagerTest, ABackgroundLoadHoldsAtNinetyPercentUntilAllowed) {
  scenes.LoadScene(0);
  GameObject& keeper = engine.world().CreateObject("Keeper");
  engine.world().DontDestroyOnLoad(keeper);

  auto operation = scenes.LoadSceneAsync(1);
  // Cleared before a frame runs, so that no frame can find the load both ready and free to
  // activate.
  operation->allowSceneActivation = false;
  operation->WaitUntilPrepared();
  engine.Advance(0.5);
  EXPECT_FLOAT_EQ(operation->progress(), 0.9f);
  EXPECT_FALSE(operation->isDone());
  EXPECT_NE(engine.world().Find("LoadingRoot"), nullptr);

  operation->allowSceneActivation = true;
  engine.Frame(1.0 / 60);
  EXPECT_TRUE(operation->isDone());
  EXPECT_FLOAT_EQ(operation->progress(), 1.0f);
  EXPECT_EQ(builtWith, 42);
  EXPECT_EQ(scenes.activeSceneName(), "Game");
  EXPECT_EQ(engine.world().Find("LoadingRoot"), nullptr);
  EXPECT_NE(engine.world().Find("GameRoot"), nullptr);
  EXPECT_NE(engine.world().Find("Keeper"), nullptr);
}

INSTANTIATE_TEST_SUITE_P(EveryWork, SceneManagerTest,
                         ::testing::Values(SceneManager::Work::kWorkerThread,
                                           SceneManager::Work::kAtOnce,
                                           SceneManager::Work::kSlices));

// Three slices of a third each; the scene manager runs one a frame.
SceneDefinition SlicedGame(int* slicesRun) {
  SceneDefinition game{
      "Game", nullptr, [](World& w, std::shared_ptr<void> prepared) {
        w.CreateObject("GameRoot" + std::to_string(*static_cast<int*>(prepared.get())));
      }};
  // A factory: each call gives a new stepper that counts its own slices from 0, while slicesRun
  // adds up across them through the pointer.
  game.prepareInSlices = [slicesRun] {
    return [slicesRun, slice = 0](const SceneDefinition::Progress& progress) mutable
           -> std::optional<std::shared_ptr<void>> {
      ++*slicesRun;
      progress(++slice / 3.0f);
      // An empty optional asks for another call. The third call returns 3, from which the build
      // step names its object GameRoot3.
      if (slice < 3) return std::nullopt;
      return std::make_shared<int>(slice);
    };
  };
  return game;
}

TEST(SlicedSceneLoad, RunsOneSliceAFrameWhileTheBarMovesAndBuildsWhatTheLastGave) {
  Engine engine;
  SceneManager& scenes = engine.scenes();
  scenes.SetWork(SceneManager::Work::kSlices);
  int slicesRun = 0;
  scenes.Register(1, SlicedGame(&slicesRun));
  auto operation = scenes.LoadSceneAsync(1);
  operation->allowSceneActivation = false;
  EXPECT_EQ(slicesRun, 0) << "nothing runs before the next frame";
  std::vector<float> seen;
  for (int frame = 0; frame < 5; ++frame) {
    engine.Frame(1.0 / 60);
    seen.push_back(operation->progress());
  }
  EXPECT_EQ(slicesRun, 3);
  // Progress is scaled by 0.9: 1/3 gives 0.3, 2/3 gives 0.6 and 3/3 gives 0.9. The last two frames
  // have no slice left to run and stay there.
  const std::vector<float> expected{0.3f, 0.6f, 0.9f, 0.9f, 0.9f};
  for (size_t frame = 0; frame < expected.size(); ++frame) {
    EXPECT_NEAR(seen[frame], expected[frame], 1e-6) << "frame " << frame;
  }
  EXPECT_FALSE(operation->isDone());
  operation->allowSceneActivation = true;
  engine.Frame(1.0 / 60);
  EXPECT_TRUE(operation->isDone());
  EXPECT_NE(engine.world().Find("GameRoot3"), nullptr);
}

TEST(SlicedSceneLoad, WaitingForThePreparationRunsTheSlicesLeft) {
  Engine engine;
  engine.scenes().SetWork(SceneManager::Work::kSlices);
  int slicesRun = 0;
  engine.scenes().Register(1, SlicedGame(&slicesRun));
  auto operation = engine.scenes().LoadSceneAsync(1);
  engine.Frame(1.0 / 60);
  // The frame above ran one slice; waiting runs the other two on the spot, without a frame.
  operation->WaitUntilPrepared();
  EXPECT_EQ(slicesRun, 3);
  EXPECT_FLOAT_EQ(operation->progress(), 0.9f);
  // Activation was not withheld in this test, so this frame builds the scene.
  engine.Frame(1.0 / 60);
  EXPECT_EQ(slicesRun, 3) << "a finished preparation runs no further slice";
  EXPECT_NE(engine.world().Find("GameRoot3"), nullptr);
}

}  // namespace
}  // namespace engine
