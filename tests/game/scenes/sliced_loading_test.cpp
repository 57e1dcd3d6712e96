// Loading without worker threads: the game scene's preparation runs a slice a frame on the main
// thread while the loading bar moves.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/engine.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/world.h"
#include "engine/storage/temp_folder.h"
#include "game/art/sound/sound_catalog.h"
#include "game/core/loading_ui_logic.h"
#include "game/core/loading_ui_view.h"
#include "game/core/sound_manager.h"
#include "game/scenes/game_scene_preparation.h"
#include "game/scenes/loading_scene_builder.h"
#include "tests/game/scenes/scene_options_fixture.h"

namespace game {
namespace {

namespace fs = std::filesystem;

// Starts loading in slices and lets a test step the frames itself, with a reading of the bar
// between them.
class SlicedLoadingTest : public ::testing::Test {
 protected:
  std::shared_ptr<const GameScenePreparation> Start(const fs::path& assets) {
    // The way of working has to be chosen before the loading scene starts, because that call
    // begins the preparation.
    engine.scenes().SetWork(engine::SceneManager::Work::kSlices);
    GameSceneOptions options = testing::SceneOptions(data.path());
    options.assetsFolder = assets;
    options.synthesizeSounds = true;
    return StartLoadingScene(engine, options);
  }
  float Fill() {
    const auto* logic = engine.world().FindObjectOfType<LoadingUILogic>(true);
    // Once the loading scene is gone there is no bar to read, and loading counts as full.
    return logic ? logic->view->loadProgressSlider->fillAmount() : 1;
  }

  // Declared before the engine, so it is destroyed after it and the folder still exists while the
  // engine shuts down.
  engine::TempFolder data;
  engine::Engine engine{3};
};

TEST_F(SlicedLoadingTest, EndsWithTheClipsOfThreadedLoadingOverManyFramesWithTheBarMoving) {
  const auto preparation = Start(fs::path(DARTDOJO_BINARY_DIR) / "assets");
  int framesPreparing = 0;
  float fillWhilePreparing = 0;
  // The limit of 2000 frames turns a loading that never ends into a failed assertion below instead
  // of a hang.
  for (int frame = 0; frame < 2000 && engine.scenes().activeBuildIndex() != kGameSceneIndex;
       ++frame) {
    engine.Frame(engine::Engine::kHeadlessFrame);
    if (!preparation->prepared()) {
      ++framesPreparing;
      // Overwritten in each frame that ends unprepared, so it finally holds the last reading
      // before the preparation finished.
      fillWhilePreparing = Fill();
    }
  }
  ASSERT_EQ(engine.scenes().activeBuildIndex(), kGameSceneIndex);
  EXPECT_FALSE(preparation->failed()) << preparation->failure();
  // More frames than there are sounds shows that the work was spread out and not done in a few
  // long frames.
  EXPECT_GT(framesPreparing, static_cast<int>(art::SoundCatalog::Names().size()));
  EXPECT_GT(fillWhilePreparing, 0.2F) << "the bar moved while the sounds were made";

  const SoundManager& sound = SoundManager::Instance();
  // Makes the same sounds in one call, as the reference for the clips that the slices produced.
  const auto threaded = art::SoundCatalog::SynthesizeAll(2);
  for (const auto& [name, clip] : {std::pair{"mainBGM", sound.mainBGM},
                                   {"BossBGM", sound.BossBGM},
                                   {"dartFire", sound.dartFire},
                                   {"bombBoom", sound.bombBoom}}) {
    ASSERT_NE(clip, nullptr) << name;
    // The samples must be equal exactly, not nearly: how the work is divided may not change the
    // sound.
    EXPECT_EQ(clip->Samples(), threaded.find(name)->second->Samples()) << name;
  }
}

TEST_F(SlicedLoadingTest, AMissingBundleStopsTheSlicesAndNamesTheFile) {
  engine::TempFolder assets;
  const auto preparation = Start(assets.path());
  // Enough simulated time for the slices to reach the missing bundle; the failure must then hold
  // the app on the loading scene.
  engine.Advance(3.0);
  EXPECT_TRUE(preparation->failed());
  EXPECT_NE(preparation->failure().find("jsonconfig.ab"), std::string::npos)
      << preparation->failure();
  EXPECT_EQ(engine.scenes().activeBuildIndex(), kLoadingSceneIndex);
}

}  // namespace
}  // namespace game
