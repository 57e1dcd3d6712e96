/*
 * Checks how GamePrefab turns a level, id or type into an entry of its picture, material and
 * template lists. The rule shared by the lists is that an index outside the list is clamped to its
 * nearest end and that an empty list gives null. Accessors differ in whether they count from 0 or
 * from 1, so the tests fill lists with pictures named after their position and compare names.
 */
#include "game/core/game_prefab.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/scene/world.h"

namespace game {
namespace {

// Names count from zero, so the name of a returned picture tells the index that was used.
std::vector<GamePrefab::Picture> Pictures(int count) {
  std::vector<GamePrefab::Picture> pictures;
  for (int i = 0; i < count; ++i) {
    pictures.push_back(std::make_shared<engine::Sprite>("picture " + std::to_string(i)));
  }
  return pictures;
}

// Turns a null picture into text, so a failed lookup shows up as a readable mismatch instead of a
// crash.
std::string NameOf(const GamePrefab::Picture& picture) {
  return picture ? picture->name() : "null";
}

class GamePrefabTest : public ::testing::Test {
 protected:
  engine::Engine engine;
  GamePrefab& prefab = engine.world().CreateObject("prefab").AddComponent<GamePrefab>();
};

// Dart levels count from 1: with three pictures, level 3 is index 2, levels 4 and 250 stay there,
// and levels 0 and -5 are raised to index 0.
TEST_F(GamePrefabTest, DartIconsClampIntoTheListAndAreNullOnlyWhenThereAreNone) {
  EXPECT_EQ(prefab.DartIcon(1), nullptr);
  prefab.dartIconImgList = Pictures(3);
  const std::vector<std::pair<int, std::string>> cases = {
      {1, "picture 0"},   {3, "picture 2"}, {4, "picture 2"},
      {250, "picture 2"}, {0, "picture 0"}, {-5, "picture 0"},
  };
  for (const auto& [level, expected] : cases) {
    EXPECT_EQ(NameOf(prefab.DartIcon(level)), expected) << "dart level " << level;
  }
}

TEST_F(GamePrefabTest, EachAccessorIndexesItsOwnListTheDocumentedWay) {
  using Accessor = std::function<GamePrefab::Picture(const GamePrefab&, int)>;
  struct Case {
    const char* what;
    // Pointer to the list member, which lets one loop fill a different list of the same object for
    // each row.
    std::vector<GamePrefab::Picture> GamePrefab::*list;
    Accessor pick;
    int argument;
    std::string expected;
  };
  // Argument 2 tells the two ways of counting apart: an accessor that subtracts one gives "picture
  // 1", one that uses the number directly gives "picture 2".
  const std::vector<Case> cases = {
      {"dart level - 1", &GamePrefab::dartIconImgList, &GamePrefab::DartIcon, 2, "picture 1"},
      {"monster type", &GamePrefab::enemyDeadEffectImgList, &GamePrefab::EnemyDeadEffectImg, 2,
       "picture 2"},
      {"skill id", &GamePrefab::skillIconImgList, &GamePrefab::SkillIcon, 2, "picture 2"},
      {"star - 1", &GamePrefab::skillLevelImgList, &GamePrefab::SkillLevelImg, 2, "picture 1"},
      {"ultimate id, 0 = none", &GamePrefab::bigSkillIconList, &GamePrefab::BigSkillIcon, 0,
       "picture 0"},
      {"power stage", &GamePrefab::bigSkillSliderList, &GamePrefab::BigSkillSlider, 2, "picture 2"},
      {"ultimate id - 1", &GamePrefab::bigSkillImgList, &GamePrefab::BigSkillImg, 2, "picture 1"},
      {"map index", &GamePrefab::mapImgList, &GamePrefab::MapImg, 2, "picture 2"},
      {"finishing skill - 1", &GamePrefab::endingDartImgList, &GamePrefab::EndingDartImg, 2,
       "picture 1"},
      {"quality rank", &GamePrefab::ninjaHeadIconList, &GamePrefab::NinjaHeadIcon, 2, "picture 2"},
  };
  for (const Case& c : cases) {
    prefab.*c.list = Pictures(4);
    EXPECT_EQ(NameOf(c.pick(prefab, c.argument)), c.expected) << c.what;
    // 99 is past the four pictures under either way of counting, so the last one is expected.
    EXPECT_EQ(NameOf(c.pick(prefab, 99)), "picture 3") << c.what;
  }
}

TEST_F(GamePrefabTest, MaterialsClampLikePictures) {
  EXPECT_EQ(prefab.NinjaMaterial(0), nullptr);
  prefab.ninjaMaterialList = {std::make_shared<engine::Material>("lower"),
                              std::make_shared<engine::Material>("middle")};
  prefab.mapMaterialList = prefab.ninjaMaterialList;
  EXPECT_EQ(prefab.NinjaMaterial(1)->name(), "middle");
  // Only two materials are loaded, so index 3 falls back to the last, index 1.
  EXPECT_EQ(prefab.NinjaMaterial(3)->name(), "middle");
  EXPECT_EQ(prefab.MapMaterial(0)->name(), "lower");
}

TEST_F(GamePrefabTest, PickEntryClampsTemplateLists) {
  std::vector<engine::Template> templates(2);
  // Compares addresses: the result points into the list passed in and is therefore valid only as
  // long as that list is.
  EXPECT_EQ(GamePrefab::PickEntry(templates, 5), &templates[1]);
  EXPECT_EQ(GamePrefab::PickEntry(std::vector<engine::Template>{}, 0), nullptr);
}

}  // namespace
}  // namespace game
