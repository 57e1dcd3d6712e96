/*
 * Gathers the names of the pictures that the game and loading scenes can show and checks them
 * against the required list. For the game scene the names come from three places: the lists of the
 * prefab registry, the lists that views swap from, and the objects of the world once the templates
 * have been instantiated. Everything ends in one set of names, so the order of the sources and
 * repeated pictures do not matter. The loading scene is read from its world objects alone.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite.h"
#include "engine/scene/world.h"
#include "engine/storage/temp_folder.h"
#include "engine/ui/image.h"
#include "game/art/picture_names.h"
#include "game/combat/big_skill_view.h"
#include "game/combat/player_controller.h"
#include "game/combat/skill_book_ui_view.h"
#include "game/core/game_prefab.h"
#include "game/field/boss_info_view.h"
#include "game/field/eat_effect_manager.h"
#include "game/field/hit_effect_manager.h"
#include "game/field/land_manager.h"
#include "game/scenes/game_scene_builder.h"
#include "game/scenes/loading_scene_builder.h"
#include "game/ui/game_ui_view.h"
#include "game/ui/tips_ui_view.h"
#include "tests/game/scenes/scene_options_fixture.h"

namespace game::art {
namespace {

using Names = std::set<std::string>;
using Pictures = std::vector<std::shared_ptr<const engine::Sprite>>;

// Null entries are skipped, so a list may have gaps without failing the census.
void AddPictures(const Pictures& list, Names& names) {
  for (const auto& picture : list) {
    if (picture) names.insert(picture->name());
  }
}

// A material may be missing or have no texture, as one that is plain colour does; neither adds a
// name.
void AddMaterial(const engine::Material* material, Names& names) {
  if (material && material->texture) names.insert(material->texture->name());
}

// Every picture the objects of the world show, inactive objects included.
void CollectFromWorld(const engine::World& world, Names& names) {
  for (const engine::Image* image : world.FindObjectsOfType<engine::Image>(true)) {
    if (image->sprite) names.insert(image->sprite->name());
  }
  for (const engine::MeshRenderer* renderer : world.FindObjectsOfType<engine::MeshRenderer>(true)) {
    // A renderer can have several materials, and each slot may bring a different texture.
    for (size_t slot = 0; slot < renderer->materialCount(); ++slot) {
      AddMaterial(renderer->GetMaterial(slot).get(), names);
    }
  }
  for (const engine::ParticleSystem* particles :
       world.FindObjectsOfType<engine::ParticleSystem>(true)) {
    // The look holds its picture's name, not a pointer to it, so the name goes in directly with no
    // null test.
    names.insert(particles->look.sprite);
  }
}

// Adds pictures straight from the registry's lists, since an entry no object shows at the moment
// would be missed by a walk through the world.
void CollectFromRegistry(const GamePrefab& prefab, Names& names) {
  // The lists share one type, so an array of pointers lets one loop read them without copying.
  for (const Pictures* list :
       {&prefab.dartIconImgList, &prefab.enemyDeadEffectImgList, &prefab.skillIconImgList,
        &prefab.skillLevelImgList, &prefab.bigSkillIconList, &prefab.bigSkillSliderList,
        &prefab.bigSkillImgList, &prefab.mapImgList, &prefab.endingDartImgList,
        &prefab.ninjaHeadIconList}) {
    AddPictures(*list, names);
  }
  // These lists hold material references, so their pictures are reached through the texture.
  for (const auto* list : {&prefab.mapMaterialList, &prefab.ninjaMaterialList}) {
    for (const GamePrefab::MaterialRef& material : *list) AddMaterial(material.get(), names);
  }
  AddMaterial(prefab.imgGray.get(), names);
}

// Pages swap pictures from their own lists at run time.
void CollectFromViews(const engine::World& world, Names& names) {
  for (const auto* view : world.FindObjectsOfType<BigSkillView>(true)) {
    AddPictures(view->nameList, names);
    AddPictures(view->grayNameList, names);
    AddPictures(view->bgList, names);
  }
  for (const auto* view : world.FindObjectsOfType<SkillBookUIView>(true)) {
    AddPictures(view->bgList, names);
  }
  for (const auto* view : world.FindObjectsOfType<BossInfoView>(true)) {
    AddPictures(view->bossHeadList, names);
  }
  for (const auto* view : world.FindObjectsOfType<GameUIView>(true)) {
    AddPictures(view->nextBtnImgList, names);
  }
  for (const auto* view : world.FindObjectsOfType<TipsUIView>(true)) {
    AddPictures(view->gameProgressBgImgList, names);
    AddPictures(view->gameProgressTextImgList, names);
  }
}

// Templates build their objects only when instantiated: one of each shows their pictures.
std::vector<engine::Template> Templates(const engine::World& world, const GamePrefab& prefab) {
  // Templates are returned as copies and may include empty or repeated ones; the caller skips the
  // empty ones.
  std::vector<engine::Template> templates = {prefab.money};
  for (const auto* list :
       {&prefab.surprisePrefabList, &prefab.enemyPrefabList, &prefab.enemySlicePrefabList,
        &prefab.enemyBoomEffectPrefabList, &prefab.enemyBloodEffectPrefabList}) {
    templates.insert(templates.end(), list->begin(), list->end());
  }
  for (const auto* view : world.FindObjectsOfType<BigSkillView>(true)) {
    templates.push_back(view->itemPreb);
  }
  for (const auto* view : world.FindObjectsOfType<SkillBookUIView>(true)) {
    templates.push_back(view->itemPrefab);
  }
  for (const auto* land : world.FindObjectsOfType<LandManager>(true)) {
    templates.push_back(land->deadEffectPrefab);
  }
  for (const auto* hits : world.FindObjectsOfType<HitEffectManager>(true)) {
    templates.push_back(hits->hitEffectPreb);
    templates.push_back(hits->bigHitEffectPreb);
  }
  for (const auto* eats : world.FindObjectsOfType<EatEffectManager>(true)) {
    templates.push_back(eats->eatEffectPreb);
  }
  for (const auto* player : world.FindObjectsOfType<PlayerController>(true)) {
    templates.push_back(player->dart1_preb);
  }
  return templates;
}

// Checks one direction only: a shown picture must be required, but a required one that was not
// found is no failure. EXPECT lets one run report all the missing names.
void ExpectAllRequired(const Names& found) {
  const std::vector<std::string>& required = RequiredPictureNames();
  const Names requiredSet(required.begin(), required.end());
  for (const std::string& name : found) {
    EXPECT_TRUE(requiredSet.count(name)) << "picture " << name << " is shown but not required";
  }
}

TEST(PictureCensusTest, EveryPictureOfTheGameSceneIsRequired) {
  // Declared first so that it is destroyed last, after the engine that was given its path.
  engine::TempFolder data;
  engine::Engine engine;
  std::string error;
  ASSERT_TRUE(StartGameScene(engine, testing::SceneOptions(data.path()), &error)) << error;
  engine::World& world = engine.world();
  const GamePrefab* prefab = world.FindObjectOfType<GamePrefab>(true);
  // The registry is dereferenced below, so the test has to stop here without it.
  ASSERT_NE(prefab, nullptr);
  Names found;
  CollectFromRegistry(*prefab, found);
  CollectFromViews(world, found);
  // Templates has returned its full list before the first object is made, so instantiating cannot
  // disturb its lookups.
  for (const engine::Template& objectTemplate : Templates(world, *prefab)) {
    if (objectTemplate) world.Instantiate(objectTemplate);
  }
  // Has to come after instantiation, or pictures that exist only inside templates would be missed.
  CollectFromWorld(world, found);
  // The census must see the families it exists for, or it checks nothing.
  for (const char* sample : {"startBtn", "dart_level_1", "dead_stain", "bigSkillItemFrame",
                             "gameProgressText_4", "bossHead_4"}) {
    // Each sample stands for a group of pictures. Were a source to yield nothing, the check below
    // would pass on a smaller set without notice.
    EXPECT_TRUE(found.count(sample)) << sample;
  }
  ExpectAllRequired(found);
}

TEST(PictureCensusTest, EveryPictureOfTheLoadingSceneIsRequired) {
  engine::TempFolder data;
  engine::Engine engine;
  StartLoadingScene(engine, testing::SceneOptions(data.path()));
  Names found;
  CollectFromWorld(engine.world(), found);
  // Shows that the walk reached the scene: with an empty set, the next check would pass without
  // comparing anything.
  EXPECT_TRUE(found.count("loadProgressSlider"));
  ExpectAllRequired(found);
}

TEST(PictureCensusTest, RequiredNamesAreUniqueAndNotEmpty) {
  const std::vector<std::string>& required = RequiredPictureNames();
  // Repeats collapse in the set, so a name listed twice makes it smaller than the list.
  const Names unique(required.begin(), required.end());
  EXPECT_EQ(unique.size(), required.size());
  EXPECT_FALSE(unique.count(""));
}

}  // namespace
}  // namespace game::art
