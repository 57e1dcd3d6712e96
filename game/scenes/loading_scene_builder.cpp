#include "game/scenes/loading_scene_builder.h"

#include <string>

#include <glm/vec2.hpp>

#include "engine/core/engine.h"
#include "engine/render/sprite.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/world.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/core/asset_manager.h"
#include "game/core/loading_ui_logic.h"
#include "game/core/loading_ui_view.h"
#include "game/scenes/ads_builder.h"
#include "game/scenes/game_scene_preparation.h"
#include "game/scenes/scene_context.h"
#include "game/scenes/screen_canvas.h"

namespace game {
namespace {

constexpr int kLoadingSortingOrder = 0;

engine::Image& LoadingImage(engine::World& world, const std::string& name,
                            engine::Transform& parent, glm::vec2 size, glm::vec2 position) {
  engine::GameObject& object = world.CreateObject(name, &parent);
  auto& rect = object.AddComponent<engine::RectTransform>();
  rect.sizeDelta = size;
  rect.anchoredPosition = position;
  auto& image = object.AddComponent<engine::Image>();
  image.sprite = std::make_shared<const engine::Sprite>(name, size);
  image.raycastTarget = false;
  return image;
}

}  // namespace

void BuildLoadingScene(engine::World& world, const GameSceneOptions& options,
                       std::shared_ptr<const GameScenePreparation> preparation) {
  engine::Transform& canvas = *BuildScreenCanvas(world, "LoadingCanvas", kLoadingSortingOrder);
  LoadingImage(world, "background", canvas, {1080, 1920}, {0, 0}).color = {0.1f, 0.08f, 0.14f, 1};
  engine::Image& bar = LoadingImage(world, "loadProgressSlider", canvas, {800, 40}, {0, -600});
  bar.type = engine::Image::Type::Filled;
  bar.fillMethod = engine::Image::FillMethod::Horizontal;
  engine::Image& circle = LoadingImage(world, "circle", canvas, {120, 120}, {0, -480});

  engine::GameObject& logicObject = world.CreateObject("LoadingUILogic", &canvas);
  auto& view = logicObject.AddComponent<LoadingUIView>();
  view.loadProgressSlider = bar;
  view.circle = circle;
  auto& logic = logicObject.AddComponent<LoadingUILogic>();
  logic.view = view;
  logic.gameSceneIndex = kGameSceneIndex;
  logic.waitForPreparation = options.waitForPreparation;
  logic.preparedSceneUsable = [preparation] { return !preparation || !preparation->failed(); };

  SceneContext context;
  context.world = &world;
  context.ads = &options.ads;
  BuildAds(world, context);
}

std::shared_ptr<const GameScenePreparation> StartLoadingScene(engine::Engine& engine,
                                                              const GameSceneOptions& options) {
  auto preparation = std::make_shared<GameScenePreparation>(options);
  AssetManager::SetStreamingAssetsFolder(options.assetsFolder);
  engine.scenes().Register(kGameSceneIndex, preparation->Definition());
  engine.scenes().Register(
      kLoadingSceneIndex,
      {"Loading", nullptr, [options, preparation](engine::World& world, std::shared_ptr<void>) {
         BuildLoadingScene(world, options, preparation);
       }});
  engine.scenes().LoadScene(kLoadingSceneIndex);
  return preparation;
}

}  // namespace game
