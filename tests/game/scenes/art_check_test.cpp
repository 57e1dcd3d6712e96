/*
 * Checks that MissingArtName finds nothing missing in the built game scene, and that it names the
 * kind and the name of art the bake lacks. The fixture loads the bake and starts the scene; the
 * second test then adds one faulty object at a time.
 */
#include "game/scenes/art_check.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "engine/render/baked_art.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite.h"
#include "engine/scene/world.h"
#include "engine/storage/temp_folder.h"
#include "engine/ui/image.h"
#include "game/scenes/game_scene_builder.h"
#include "tests/game/scenes/scene_options_fixture.h"

namespace game {
namespace {

// The built game scene against the build's own bake, as the window checks it at start.
class ArtCheckTest : public ::testing::Test {
 protected:
  // A failed assertion here makes the framework skip the test body, so the tests can dereference
  // the art without checking it.
  void SetUp() override {
    std::string error;
    art = engine::BakedArt::Load(std::filesystem::path(DARTDOJO_BINARY_DIR) / "assets/art", &error);
    ASSERT_NE(art, nullptr) << error;
    ASSERT_TRUE(StartGameScene(engine, testing::SceneOptions(data.path()), &error)) << error;
  }

  engine::Engine engine{3};
  engine::TempFolder data;
  std::unique_ptr<engine::BakedArt> art;
};

TEST_F(ArtCheckTest, TheBakeHasEveryNameTheSceneAsksFor) {
  EXPECT_EQ(MissingArtName(engine.world(), *art), "");
}

TEST_F(ArtCheckTest, AnUnbakedNameIsNamedEvenOnAnInactiveObject) {
  // Pairs the exact report, a kind word followed by the name, with a function that puts the
  // unbaked name on an object.
  struct Case {
    std::string expected;
    std::function<void(engine::GameObject&)> ask;
  };
  const Case cases[] = {
      {"picture no_such_picture",
       [](engine::GameObject& object) {
         object.AddComponent<engine::Image>().sprite =
             std::make_shared<engine::Sprite>("no_such_picture");
       }},
      {"mesh no_such_mesh",
       [](engine::GameObject& object) {
         auto& renderer = object.AddComponent<engine::MeshRenderer>();
         renderer.mesh = std::make_shared<engine::Mesh>("no_such_mesh");
       }},
      {"picture no_such_texture",
       [](engine::GameObject& object) {
         // A material's texture is itself a sprite, so it is reported as a picture although a mesh
         // renderer asks for it.
         auto material = std::make_shared<engine::Material>("painted");
         material->texture = std::make_shared<engine::Sprite>("no_such_texture");
         object.AddComponent<engine::MeshRenderer>().material = material;
       }},
      {"picture no_such_particle",
       [](engine::GameObject& object) {
         // Particle systems hold the picture as a plain name instead of a sprite object, so the
         // check has to read this field separately.
         object.AddComponent<engine::ParticleSystem>().look.sprite = "no_such_particle";
       }},
  };
  for (const Case& c : cases) {
    engine::GameObject& object = engine.world().CreateObject("Asking");
    // Deactivated before the component is added, so a search limited to active objects would miss
    // the name.
    object.SetActive(false);
    c.ask(object);
    EXPECT_EQ(MissingArtName(engine.world(), *art), c.expected);
    engine.world().Destroy(object);
    // Lets the destruction take effect; without it the next case could be answered with this
    // case's name.
    engine.Advance(0.02);
  }
  // With the added objects gone the scene is complete again, so the reports came from them alone.
  EXPECT_EQ(MissingArtName(engine.world(), *art), "");
}

}  // namespace
}  // namespace game
