/*
 * Checks how a level number is turned into a row of the level table, including numbers past its
 * end, where the last map repeats without limit. Most tests load small tables of a few rows; the
 * final one reads the game's own LevelConfig.json and walks through a thousand levels. Lookups
 * that find nothing give an empty optional, which the tests check before they use a value.
 */
#include "game/core/level_lookup.h"

#include <gtest/gtest.h>

#include <climits>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "tests/game/core/level_fixture.h"

namespace game {
namespace {

using testing::LoadLevels;

class LevelLookupTest : public ::testing::Test {
 protected:
  // Two maps: 1..4 and 5..8, each ending on a boss.
  LevelLookupTest() { testing::LoadTwoMaps(); }
  // Not used by name: its destructor empties the shared level table after each test.
  testing::ConfigTables tables;
};

// Inside the table, level 6 keeps its own monsters and its map start of 5.
TEST_F(LevelLookupTest, RowsOfTheTableAreReturnedAsWritten) {
  const std::optional<LevelConfig> row = LevelLookup::Row(6);
  ASSERT_TRUE(row);
  EXPECT_EQ(row->monsterlist, "4");
  EXPECT_EQ(row->beginningmap, "5");
  EXPECT_TRUE(LevelLookup::IsBossLevel(4));
  EXPECT_FALSE(LevelLookup::IsBossLevel(3));
}

TEST_F(LevelLookupTest, PastTheTableTheLastMapRepeatsAsNewMaps) {
  struct Case {
    int level;
    std::string monsters;
    bool boss;
    int mapStart;
  };
  // The last map is 5..8, four levels long. Level 12 is (12 - 5) % 4 = 3 steps into a repeat, so
  // it takes row 8 and its map starts at 12 - 3 = 9. INT_MAX is 2 steps in, which gives row 7 and
  // a start of INT_MAX - 2, and the lookup must get there without overflowing.
  const Case cases[] = {
      {9, "3,3", false, 9},
      {10, "4", false, 9},
      {12, "12", true, 9},
      {13, "3,3", false, 13},
      {16, "12", true, 13},
      {1001, "3,3", false, 1001},
      {INT_MAX, "5", false, INT_MAX - 2},
  };
  for (const Case& c : cases) {
    const std::optional<LevelConfig> row = LevelLookup::Row(c.level);
    ASSERT_TRUE(row) << "level " << c.level;
    // A repeated row carries the number asked for, not the id of the row it was copied from.
    EXPECT_EQ(row->id, std::to_string(c.level));
    EXPECT_EQ(row->level, std::to_string(c.level));
    EXPECT_EQ(row->monsterlist, c.monsters) << "level " << c.level;
    EXPECT_EQ(LevelLookup::IsBossLevel(c.level), c.boss) << "level " << c.level;
    EXPECT_EQ(LevelLookup::MapStart(c.level), c.mapStart) << "level " << c.level;
  }
  EXPECT_EQ(LevelLookup::Monsters(13), (std::vector<int>{3, 3}));
}

TEST_F(LevelLookupTest, NoRowBelowOneNorForAnEmptyTableAGapOrALastIdNotWrittenPlainly) {
  EXPECT_FALSE(LevelLookup::Row(0));
  EXPECT_FALSE(LevelLookup::Row(-4));
  // A gap inside the table stays a gap: level 2 is neither filled from a neighbour nor treated as
  // past the end.
  LoadLevels({{1, "0"}, {3, "1"}});
  EXPECT_FALSE(LevelLookup::Row(2));
  LoadLevels({});
  EXPECT_FALSE(LevelLookup::Row(1));
  EXPECT_FALSE(LevelLookup::IsBossLevel(1));
  // The highest id written "02" is found by no plain number past the table either.
  ASSERT_TRUE(LevelConfig::Load(
                  R"({"id":"1","monsterlist":"0","bossmap":"0","beginningmap":"1","level":"1"})"
                  "\n"
                  R"({"id":"02","monsterlist":"0","bossmap":"0","beginningmap":"1","level":"2"})")
                  .ok);
  EXPECT_FALSE(LevelLookup::Row(2));
  EXPECT_FALSE(LevelLookup::Row(5));
}

// One unreadable entry discards the whole list, including the valid 0 before it, and the log names
// the level.
TEST_F(LevelLookupTest, ABadMonsterListGivesNoMonsters) {
  testing::LogCapture log;
  LoadLevels({{1, "0,x"}});
  EXPECT_FALSE(LevelLookup::Monsters(1));
  EXPECT_TRUE(log.Contains("level 1"));
}

TEST(LevelLookupShippedTest, EveryReachableLevelHasMonstersToSpawn) {
  testing::ConfigTables tables;
  std::ifstream file(std::string(DARTDOJO_SOURCE_DIR) + "/data/config/LevelConfig.json",
                     std::ios::binary);
  std::stringstream text;
  text << file.rdbuf();
  ASSERT_TRUE(LevelConfig::Load(text.str()).ok);
  // Goes up to 1000 in order to cover the repeats of the last map as well as the rows in the file.
  for (int level = 1; level <= 1000; ++level) {
    const std::optional<std::vector<int>> monsters = LevelLookup::Monsters(level);
    // Tests that a list exists before looking into it, and stops at the first bad level.
    ASSERT_TRUE(monsters && !monsters->empty()) << "level " << level;
    for (int type : *monsters) {
      ASSERT_TRUE(type >= 0 && type < 20) << "level " << level;
    }
    const std::optional<int> mapStart = LevelLookup::MapStart(level);
    // A map can start no later than the level it contains.
    ASSERT_TRUE(mapStart && *mapStart >= 1 && *mapStart <= level) << "level " << level;
    // A boss has a list of one, which the boss reward page reads as one number.
    if (LevelLookup::IsBossLevel(level)) {
      EXPECT_EQ(monsters->size(), 1u) << "level " << level;
    }
  }
}

}  // namespace
}  // namespace game
