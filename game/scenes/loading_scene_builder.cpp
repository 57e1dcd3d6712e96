/*
 * Registers the loading scene and the game scene with the engine, then opens the loading scene.
 * One shared preparation links the two: the game scene's definition comes from it, and the loading
 * logic asks it whether loading failed. The loading scene's own build makes the canvas, fills a
 * view with the bar and the circle, and gives that view to the logic along with the game scene's
 * index.
 */
#include "game/scenes/loading_scene_builder.h"

#include <memory>

#include "engine/core/engine.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/world.h"
#include "engine/ui/image.h"
#include "game/core/asset_manager.h"
#include "game/core/loading_ui_logic.h"
#include "game/core/loading_ui_view.h"
#include "game/scenes/ads_builder.h"
#include "game/scenes/game_scene_preparation.h"
#include "game/scenes/notice_builder.h"
#include "game/scenes/scene_context.h"
#include "game/scenes/screen_canvas.h"
#include "game/scenes/widget_builder.h"

namespace game {
namespace {

constexpr int kLoadingSortingOrder = 0;

}  // namespace

void BuildLoadingScene(engine::World& world, const GameSceneOptions& options,
                       std::shared_ptr<const GameScenePreparation> preparation) {
  engine::Transform& canvas = *BuildScreenCanvas(world, "LoadingCanvas", kLoadingSortingOrder);
  // Over the whole screen, whatever its shape.
  StretchOverParent(
      BuildImageWidget(world, "background", canvas, {1080, 1920}, {0, 0}, {0.1f, 0.08f, 0.14f, 1})
          .gameObject());
  // The game's name while it loads, and a track the bar fills along.
  engine::Image& logo = BuildImageWidget(world, "logo", canvas, {800, 300}, {0, 260});
  BuildImageWidget(world, "logo_1", logo.transform(), {380, 160}, {-200, 0});
  BuildImageWidget(world, "logo_2", logo.transform(), {380, 160}, {200, 0});
  // Made before the bar so it lies beneath it; 830x64 around 800x40 leaves a rim of 15 units at
  // the sides and 12 above and below.
  BuildImageWidget(world, "sliderBg", canvas, {830, 64}, {0, -600}, {0, 0, 0, 0.6f});
  engine::Image& bar =
      MakeFilled(BuildImageWidget(world, "loadProgressSlider", canvas, {800, 40}, {0, -600}));
  engine::Image& circle = BuildImageWidget(world, "circle", canvas, {120, 120}, {0, -480});

  engine::GameObject& logicObject = world.CreateObject("LoadingUILogic", &canvas);
  auto& view = logicObject.AddComponent<LoadingUIView>();
  view.loadProgressSlider = bar;
  view.circle = circle;
  auto& logic = logicObject.AddComponent<LoadingUILogic>();
  logic.view = view;
  logic.gameSceneIndex = kGameSceneIndex;
  logic.waitForPreparation = options.waitForPreparation;
  // True also while the preparation is still running, since failed() needs it to have ended, and
  // true when there is none; it does not mean the content is ready.
  logic.preparedSceneUsable = [preparation] { return !preparation || !preparation->failed(); };

  SceneContext context;
  context.world = &world;
  context.ads = &options.ads;
  BuildAds(world, context);
  BuildNoticeToast(world);
}

std::shared_ptr<const GameScenePreparation> StartLoadingScene(engine::Engine& engine,
                                                              const GameSceneOptions& options) {
  auto preparation = std::make_shared<GameScenePreparation>(options);
  AssetManager::SetStreamingAssetsFolder(options.assetsFolder);
  engine.scenes().Register(kGameSceneIndex, preparation->Definition());
  // Options and preparation are captured by value, because the build may run after this function's
  // reference to the options has ended.
  engine.scenes().Register(
      kLoadingSceneIndex,
      {"Loading", nullptr, [options, preparation](engine::World& world, std::shared_ptr<void>) {
         BuildLoadingScene(world, options, preparation);
       }});
  engine.scenes().LoadScene(kLoadingSceneIndex);
  return preparation;
}

}  // namespace game
