/*
 * Starts the full game scene, instantiates the templates it refers to, and then walks the world
 * for mesh renderers and particle emitters. The mesh names found must all be in the required list,
 * so a mesh used by the scene cannot be left out of it. The emitters must each name an effect
 * picture and carry a seed of their own. The fixture's SetUp prepares the world anew for each
 * test.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/scene/world.h"
#include "engine/storage/temp_folder.h"
#include "game/art/mesh_names.h"
#include "game/combat/player_controller.h"
#include "game/core/game_prefab.h"
#include "game/field/eat_effect_manager.h"
#include "game/field/hit_effect_manager.h"
#include "game/scenes/game_scene_builder.h"
#include "tests/game/scenes/scene_options_fixture.h"

namespace game::art {
namespace {

// Templates build their objects only when instantiated: one of each shows its meshes.
void InstantiateTemplates(engine::World& world) {
  // Templates are copied into one list before any is instantiated, so the lookups below see the
  // world as the scene builder left it.
  std::vector<engine::Template> templates;
  if (const GamePrefab* prefab = world.FindObjectOfType<GamePrefab>(true)) {
    templates.push_back(prefab->money);
    for (const auto* list :
         {&prefab->surprisePrefabList, &prefab->enemyPrefabList, &prefab->enemySlicePrefabList,
          &prefab->enemyBoomEffectPrefabList, &prefab->enemyBloodEffectPrefabList}) {
      templates.insert(templates.end(), list->begin(), list->end());
    }
  }
  if (const auto* hits = world.FindObjectOfType<HitEffectManager>(true)) {
    templates.push_back(hits->hitEffectPreb);
    templates.push_back(hits->bigHitEffectPreb);
  }
  if (const auto* eats = world.FindObjectOfType<EatEffectManager>(true)) {
    templates.push_back(eats->eatEffectPreb);
  }
  if (const auto* ninja = world.FindObjectOfType<PlayerController>(true)) {
    templates.push_back(ninja->dart1_preb);
  }
  // An empty template is passed over, as a list may hold unfilled entries.
  for (const engine::Template& objectTemplate : templates) {
    if (objectTemplate) world.Instantiate(objectTemplate);
  }
}

class MeshCensusTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(StartGameScene(engine_, testing::SceneOptions(data_.path()), &error)) << error;
    InstantiateTemplates(engine_.world());
  }

  // Declared before the engine and so destroyed after it: the folder outlives whatever still uses
  // it.
  engine::TempFolder data_;
  engine::Engine engine_;
};

TEST_F(MeshCensusTest, EveryMeshOfTheBuiltGameSceneIsRequired) {
  const std::vector<std::string>& required = RequiredMeshNames();
  // A set serves the lookups and also drops repeats, which the size comparison at the end relies
  // on.
  const std::set<std::string> requiredSet(required.begin(), required.end());
  std::set<std::string> found;
  for (const engine::MeshRenderer* renderer :
       engine_.world().FindObjectsOfType<engine::MeshRenderer>(true)) {
    if (renderer->mesh) found.insert(renderer->mesh->name());
  }
  // The scene shows every kind of thing: a census that found a handful would prove nothing.
  EXPECT_GT(found.size(), 80u);
  for (const std::string& name : found) {
    EXPECT_TRUE(requiredSet.count(name)) << "mesh " << name << " is shown but not required";
  }
  EXPECT_EQ(requiredSet.size(), required.size()) << "a required name is listed twice";
}

// Two copies of one effect bursting alike would show the same pattern twice side by side.
TEST_F(MeshCensusTest, EveryEmitterHasALookAndItsOwnSeed) {
  // SetUp has already made one copy of each template, so this second round puts two copies of each
  // effect in the world.
  InstantiateTemplates(engine_.world());
  std::set<uint32_t> seeds;
  size_t emitters = 0;
  for (const engine::ParticleSystem* particles :
       engine_.world().FindObjectsOfType<engine::ParticleSystem>(true)) {
    ++emitters;
    seeds.insert(particles->seed);
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // test.
    EXPECT_EQ(particles->look.sprite.rfind("fx_", 0), 0u)
        << particles->gameObject().name() << " shows " << particles->look.sprite;
  }
  EXPECT_GT(emitters, 40u);
  EXPECT_EQ(seeds.size(), emitters) << "two emitters share a seed";
}

}  // namespace
}  // namespace game::art
