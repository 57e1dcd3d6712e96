/*
 * Runs the config rules over whole tables and checks which row they reject and in what words.
 * Small builders write rows as JSON lines, BadTable pairs one broken table with the start of its
 * expected message, and Load swaps that table into a bundle of otherwise shipped ones before
 * passing it to AssetManager::LoadConfigTables. Because the other two tables are the shipped ones,
 * the test of the shipped tables is the baseline: when it fails, the bad-table cases may see extra
 * messages.
 */
#include "game/core/config_rules.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/storage/asset_bundle.h"
#include "game/core/asset_manager.h"
#include "tests/game/core/game_fixture.h"

namespace game {
namespace {

// Reads a table from the source tree, in binary so line endings arrive unchanged. A file that
// cannot be opened yields an empty string, which the rules then report as a table with no rows.
std::string Shipped(const std::string& asset) {
  std::ifstream file(std::string(DARTDOJO_SOURCE_DIR) + "/data/config/" + asset + ".json",
                     std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

// Builds one row with its line ending, so rows can be joined with + and a row's place in the sum
// is its line number. The id also fills the level member. Values go in unescaped, so a quote or
// backslash in an argument would break the JSON.
std::string Level(const std::string& id, const std::string& monsters, const std::string& boss = "0",
                  const std::string& mapStart = "1") {
  return R"({"id":")" + id + R"(","monsterlist":")" + monsters + R"(","bossmap":")" + boss +
         R"(","beginningmap":")" + mapStart + R"(","level":")" + id + "\"}\n";
}

// What value means depends on type: the cases below expect it to be read as shots for type 4,
// tracks for type 5 and a count for types 6 and 7.
std::string Skill(const std::string& id, const std::string& type, const std::string& value,
                  const std::string& star = "1") {
  return R"({"id":")" + id + R"(","name":"n","des":"d","type":")" + type + R"(","value":")" +
         value + R"(","star":")" + star + "\"}\n";
}

// The rules work out the value at maxlevel as basic + growup x (maxlevel - 1): 20, 100 and 10 give
// 100 + 10 x 19 = 290.
std::string Ultimate(const std::string& id, const std::string& maxLevel, const std::string& basic,
                     const std::string& growup) {
  return R"({"id":")" + id + R"(","name":"n","desc":"{0}","maxlevel":")" + maxLevel +
         R"(","basic":")" + basic + R"(","growup":")" + growup + R"(","fade":"0"})" + "\n";
}

// Two good levels, then the line under test on line 3.
std::string Levels(const std::string& third) {
  return Level("1", "0,1") + Level("2", "2,19", "0", "1") + third;
}

// Levels 1 to `last` written in order, without the ids `from` to `to`.
std::string LevelsSkipping(int from, int to, int last) {
  std::string levels;
  for (int id = 1; id <= last; ++id) {
    if (id < from || id > to) levels += Level(std::to_string(id), "0");
  }
  return levels;
}

struct BadTable {
  const char* what;
  const char* asset;
  std::string text;
  // "<asset>:<line>: <start of the reason>", or "<asset>: ..." for a rule about the table.
  std::string expected;
};

class ConfigRulesTest : public ::testing::Test {
 protected:
  // Loading empty text clears the static tables, so rows from one case do not reach later tests in
  // the process.
  ~ConfigRulesTest() override {
    LevelConfig::Load("");
    SkillConfig::Load("");
    BigSkillConfig::Load("");
  }

  // The shipped tables in a bundle file, with the case's table in place of its own, loaded the
  // way the start loads them.
  bool Load(const BadTable& table, std::string* error) {
    std::vector<std::pair<std::string, std::string>> assets;
    for (const char* asset : {"LevelConfig", "SkillConfig", "BigSkillConfig"}) {
      assets.emplace_back(asset, std::string(asset) == table.asset ? table.text : Shipped(asset));
    }
    const std::filesystem::path file = folder / "jsonconfig.ab";
    std::string written;
    EXPECT_TRUE(engine::AssetBundle::Write(file, assets, &written)) << written;
    const std::unique_ptr<engine::AssetBundle> bundle =
        engine::AssetBundle::LoadFromFile(file, &written);
    // Leaves error as it was, so a bad-table case still fails on its message check even though
    // false is the result it expects.
    if (!bundle) return false;
    // The short name, not the temporary path, is passed on as the message prefix, which keeps the
    // expected texts the same on each run.
    return AssetManager::LoadConfigTables(*bundle, "jsonconfig.ab", error);
  }

  testing::TempFolder folder;
};

class ConfigRulesBadTableTest : public ConfigRulesTest,
                                public ::testing::WithParamInterface<BadTable> {};

TEST_F(ConfigRulesTest, TheShippedTablesKeepEveryRule) {
  std::string error;
  EXPECT_TRUE(Load({"shipped", "", "", ""}, &error)) << error;
}

TEST_P(ConfigRulesBadTableTest, ARowThatBreaksARuleStopsTheStartNamingItsLine) {
  std::string error;
  EXPECT_FALSE(Load(GetParam(), &error));
  // Messages for several tables would be separated by line breaks, so this shows that the broken
  // table gave one message and the shipped ones none.
  EXPECT_EQ(error.find('\n'), std::string::npos) << error;
  // A search from the end limited to position 0 matches only at the very start, so this is a
  // prefix test and expected may stop short of the full reason.
  EXPECT_EQ(error.rfind("jsonconfig.ab/" + GetParam().expected, 0), 0u) << error;
}

// The total 40802189393 is 100 + 2147483647 x 19, so the rule has to add it up in a type wider
// than 32 bits; 100 + 60000000 x 19 = 1140000100 fits an int but passes the limit of 1000000000.
// Level 10001 after level 2 also leaves a gap, yet the expected message is the one about the
// highest id, so that check has to win.
INSTANTIATE_TEST_SUITE_P(
    Cases, ConfigRulesBadTableTest,
    ::testing::Values(
        BadTable{"NoLevels", "LevelConfig", "\n \n", "LevelConfig: no rows"},
        BadTable{"EmptyMonsterList", "LevelConfig", Levels(Level("3", "")),
                 "LevelConfig:3: monsterlist is empty"},
        BadTable{"MonstersNotNumbers", "LevelConfig", Levels(Level("3", "0,zero")),
                 "LevelConfig:3: monsterlist is not a list of numbers"},
        BadTable{"MonsterTypeWithoutTemplate", "LevelConfig", Levels(Level("3", "0,99")),
                 "LevelConfig:3: monsterlist names monster type 99, which has no template"},
        BadTable{"NegativeMonsterType", "LevelConfig", Levels(Level("3", "-1")),
                 "LevelConfig:3: monsterlist names monster type -1"},
        BadTable{"BossWithTwoTypes", "LevelConfig", Levels(Level("3", "11,12", "1")),
                 "LevelConfig:3: a boss level names one monster type, not 2"},
        BadTable{"BossmapNotANumber", "LevelConfig", Levels(Level("3", "0", "yes")),
                 "LevelConfig:3: bossmap \"yes\" is not a number"},
        BadTable{"HighestIdWithALeadingZero", "LevelConfig", Levels(Level("03", "0")),
                 "LevelConfig:3: id \"03\" is not a plain number"},
        BadTable{"IdWithASign", "LevelConfig", Levels(Level("+3", "0")),
                 "LevelConfig:3: id \"+3\" is not a plain number"},
        BadTable{"GapInTheIds", "LevelConfig", Levels(Level("4", "0")),
                 "LevelConfig:3: id 4 leaves a gap: no row has the id 3"},
        // The gap is named where the missing rows belong, not at the last row.
        BadTable{"GapBeforeManyRows", "LevelConfig", LevelsSkipping(6, 9, 100),
                 "LevelConfig:6: id 10 leaves a gap: no row has the ids 6 to 9"},
        BadTable{"NoFirstLevel", "LevelConfig", Level("2", "0") + Level("3", "0"),
                 "LevelConfig:1: id 2 leaves a gap: no row has the id 1"},
        BadTable{"BossmapTwo", "LevelConfig", Levels(Level("3", "0", "2")),
                 "LevelConfig:3: bossmap 2 is outside 0 to 1"},
        BadTable{"LevelPastTheHealthBound", "LevelConfig", Levels(Level("10001", "0")),
                 "LevelConfig:3: id 10001 is past the highest the game takes (10000)"},
        BadTable{"MapStartZero", "LevelConfig", Levels(Level("3", "0", "0", "0")),
                 "LevelConfig:3: beginningmap 0 is outside 1 to 3"},
        BadTable{"MapStartAhead", "LevelConfig", Levels(Level("3", "0", "0", "4")),
                 "LevelConfig:3: beginningmap 4 is outside 1 to 3"},
        BadTable{"NoSkills", "SkillConfig", "", "SkillConfig: no rows"},
        BadTable{"SkillGap", "SkillConfig", Skill("1", "1", "5") + Skill("3", "1", "5"),
                 "SkillConfig:2: id 3 leaves a gap: no row has the id 2"},
        BadTable{"NoShots", "SkillConfig", Skill("1", "1", "5") + Skill("2", "4", "0"),
                 "SkillConfig:2: value (shots) 0 is outside 1 to 10"},
        BadTable{"SixTracks", "SkillConfig", Skill("1", "5", "6"),
                 "SkillConfig:1: value (tracks) 6 is outside 1 to 5"},
        BadTable{"TooManyBounces", "SkillConfig", Skill("1", "6", "21"),
                 "SkillConfig:1: value (count) 21 is outside 0 to 20"},
        BadTable{"NegativePierce", "SkillConfig", Skill("1", "7", "-1"),
                 "SkillConfig:1: value (count) -1 is outside 0 to 20"},
        BadTable{"TypeNotANumber", "SkillConfig", Skill("1", "four", "1"),
                 "SkillConfig:1: type \"four\" is not a number"},
        BadTable{"NoStar", "SkillConfig", Skill("1", "1", "1", "0"),
                 "SkillConfig:1: star 0 is below 1"},
        BadTable{"NoUltimates", "BigSkillConfig", "", "BigSkillConfig: no rows"},
        BadTable{"NegativeBasic", "BigSkillConfig", Ultimate("1", "20", "-100", "10"),
                 "BigSkillConfig:1: basic -100 is negative"},
        BadTable{"NegativeGrowth", "BigSkillConfig",
                 Ultimate("1", "20", "100", "10") + Ultimate("2", "20", "100", "-1"),
                 "BigSkillConfig:2: growup -1 is negative"},
        BadTable{"MaxLevelZero", "BigSkillConfig", Ultimate("1", "0", "100", "10"),
                 "BigSkillConfig:1: maxlevel 0 is below 1"},
        BadTable{"MaxLevelNotANumber", "BigSkillConfig", Ultimate("1", "top", "100", "10"),
                 "BigSkillConfig:1: maxlevel \"top\" is not a number"},
        BadTable{"BasicBeyondAnInt", "BigSkillConfig", Ultimate("1", "20", "4294967296", "10"),
                 "BigSkillConfig:1: basic \"4294967296\" is outside the range of a 32-bit number "
                 "(-2147483648 to 2147483647)"},
        // 100 + 2147483647 x 19 would wrap an int; 100 + 60000000 x 19 would not, but its
        // float product with the bonus comes too near.
        BadTable{"GrowthBeyondAnInt", "BigSkillConfig", Ultimate("1", "20", "100", "2147483647"),
                 "BigSkillConfig:1: the value at maxlevel, basic + growup x (maxlevel - 1) = "
                 "40802189393, passes 1000000000"},
        BadTable{"ValueNearTheIntLimit", "BigSkillConfig", Ultimate("1", "20", "100", "60000000"),
                 "BigSkillConfig:1: the value at maxlevel"}),
    [](const ::testing::TestParamInfo<BadTable>& info) {
      // GoogleTest takes only letters, digits and underscores here and needs unique names, so a
      // new case needs a what not yet used for its asset.
      return std::string(info.param.asset) + "_" + info.param.what;
    });

}  // namespace
}  // namespace game
