#include <gtest/gtest.h>

#include <atomic>

#include "engine/core/engine.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/world.h"

namespace engine {
namespace {

class SceneManagerTest : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    scenes.SetThreaded(GetParam());
    scenes.Register(0, {"Loading", nullptr, [](World& w, std::shared_ptr<void>) {
                          w.CreateObject("LoadingRoot");
                        }});
    scenes.Register(1, {"Game",
                        [](const SceneDefinition::Progress& progress) -> std::shared_ptr<void> {
                          for (int i = 1; i <= 4; ++i) progress(i / 4.0f);
                          return std::make_shared<int>(42);
                        },
                        [this](World& w, std::shared_ptr<void> prepared) {
                          builtWith = *static_cast<int*>(prepared.get());
                          w.CreateObject("GameRoot");
                        }});
  }

  Engine engine;
  SceneManager& scenes = engine.scenes();
  int builtWith = 0;
};

TEST_P(SceneManagerTest, ABackgroundLoadHoldsAtNinetyPercentUntilAllowed) {
  scenes.LoadScene(0);
  GameObject& keeper = engine.world().CreateObject("Keeper");
  engine.world().DontDestroyOnLoad(keeper);

  auto operation = scenes.LoadSceneAsync(1);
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

INSTANTIATE_TEST_SUITE_P(ThreadedAndInline, SceneManagerTest, ::testing::Bool());

}  // namespace
}  // namespace engine
