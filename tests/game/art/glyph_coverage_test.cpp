/*
 * Collects characters the game can put on screen and checks that the baked glyph file has a glyph
 * for each. The set grows in stages: the started scene, the running game, objects made from the
 * templates, the skill tables and printable ASCII. Texts are read again after each change to the
 * world, and the set keeps what earlier readings found. The glyph file is read first, so a missing
 * bake fails before a scene is started.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/engine.h"
#include "engine/scene/world.h"
#include "engine/storage/temp_folder.h"
#include "engine/ui/text.h"
#include "engine/ui/utf8.h"
#include "game/core/big_skill_config.h"
#include "game/core/game_manager.h"
#include "game/core/game_prefab.h"
#include "game/core/skill_config.h"
#include "game/scenes/game_scene_builder.h"
#include "tests/game/scenes/scene_options_fixture.h"

namespace game::art {
namespace {

// Line breaks and tabs are layout, not glyphs.
void AddCharacters(std::string_view text, std::set<char32_t>& characters) {
  size_t offset = 0;
  char32_t codePoint = 0;
  while (offset < text.size()) {
    // Decode has to move offset past the character it read, which is what ends the loop. Malformed
    // text ends only this call, since a fatal assertion returns just from the function it is in.
    ASSERT_TRUE(engine::utf8::Decode(text, offset, codePoint)) << "malformed text: " << text;
    if (codePoint >= U' ') characters.insert(codePoint);
  }
}

void AddWorldTexts(const engine::World& world, std::set<char32_t>& characters) {
  for (const engine::Text* text : world.FindObjectsOfType<engine::Text>(true)) {
    AddCharacters(text->text, characters);
  }
}

// Templates build their objects only when instantiated: one of each shows their texts.
void InstantiateTemplates(engine::World& world) {
  const GamePrefab* prefab = world.FindObjectOfType<GamePrefab>(true);
  ASSERT_NE(prefab, nullptr);
  world.Instantiate(prefab->money);
  for (const auto* list :
       {&prefab->surprisePrefabList, &prefab->enemyPrefabList, &prefab->enemySlicePrefabList,
        &prefab->enemyBoomEffectPrefabList, &prefab->enemyBloodEffectPrefabList}) {
    for (const engine::Template& objectTemplate : *list) {
      // Empty entries in the lists are passed over.
      if (objectTemplate) world.Instantiate(objectTemplate);
    }
  }
}

// What the pages fill in from the tables as the player opens them.
void AddTableTexts(std::set<char32_t>& characters) {
  for (const auto& [id, row] : SkillConfig::AllConfig()) {
    AddCharacters(row.name, characters);
    AddCharacters(row.des, characters);
  }
  for (const auto& [id, row] : BigSkillConfig::AllConfig()) {
    AddCharacters(row.name, characters);
    AddCharacters(row.desc, characters);
  }
}

// A file that does not open gives null, and broken JSON gives a discarded value because parse
// exceptions are turned off. Neither is an object, so the caller's first assertion catches both.
nlohmann::json ReadBakedGlyphs() {
  std::ifstream in(DARTDOJO_BINARY_DIR "/assets/art/glyphs.json");
  if (!in) return nullptr;
  return nlohmann::json::parse(in, nullptr, false);
}

TEST(GlyphCoverageTest, EveryCharacterTheGameShowsHasABakedGlyph) {
  const nlohmann::json baked = ReadBakedGlyphs();
  ASSERT_TRUE(baked.is_object() && baked.contains("glyphs")) << "no baked glyphs.json";
  const nlohmann::json& glyphs = baked["glyphs"];

  engine::TempFolder data;
  engine::Engine engine{5};
  std::string error;
  ASSERT_TRUE(StartGameScene(engine, testing::SceneOptions(data.path()), &error)) << error;
  std::set<char32_t> shown;
  AddWorldTexts(engine.world(), shown);
  // A run fills the HUD's labels (level, time, prices) from code.
  GameManager::Instance().StartGame();
  engine.Advance(3);
  AddWorldTexts(engine.world(), shown);
  InstantiateTemplates(engine.world());
  AddWorldTexts(engine.world(), shown);
  AddTableTexts(shown);
  // An empty table would add no characters and let the check pass unnoticed.
  ASSERT_GT(SkillConfig::AllConfig().size(), 0u);
  // Codes 32 to 126, 95 characters, are required whether or not a text uses them.
  for (char32_t codePoint = U' '; codePoint <= U'~'; ++codePoint) shown.insert(codePoint);

  // Listed together, so one run names every character a new text needs.
  std::string missing, empty;
  for (char32_t codePoint : shown) {
    const std::string key = std::to_string(static_cast<uint32_t>(codePoint));
    // These two spaces only move the pen, so they may have a width of 0, but they still need an
    // entry.
    const bool whitespace = codePoint == U' ' || codePoint == U'\u3000';
    // Keys are decimal code points, so 中 is looked up as 20013. An entry without w counts as width
    // 0.
    if (!glyphs.contains(key)) {
      engine::utf8::Append(missing, codePoint);
    } else if (!whitespace && glyphs[key].value("w", 0) <= 0) {
      engine::utf8::Append(empty, codePoint);
    }
  }
  EXPECT_EQ(missing, "") << "characters with no glyph";
  EXPECT_EQ(empty, "") << "characters whose glyph has no pixels";
}

}  // namespace
}  // namespace game::art
