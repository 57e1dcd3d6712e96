/*
 * Pins the numbers of a ninja: its starting values, the attack, speed and cost formulas at chosen
 * levels, their saturation at INT_MAX and the ids the random skill groups may yield. Original and
 * AtLevel build the subjects, so a test changes just the field it is about. The expected values
 * are literals rather than a second copy of the formulas, so a changed formula shows up as a
 * failing row.
 */
#include "game/core/ninja_data_type.h"

#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <vector>

#include "engine/core/engine.h"
#include "tests/game/core/game_fixture.h"

namespace game {
namespace {

NinjaDataType Original(int position = 0) {
  NinjaDataType ninja;
  ninja.CreatOriginalNinja(position);
  return ninja;
}

NinjaDataType AtLevel(int level) {
  NinjaDataType ninja = Original();
  ninja.level = level;
  return ninja;
}

TEST(NinjaDataTypeTest, AnOriginalNinjaHasTheStartingValuesAndIsLogged) {
  testing::LogCapture log;
  NinjaDataType ninja = Original(2);

  EXPECT_FLOAT_EQ(ninja.basicAttackSpeed, 1.0f);
  EXPECT_EQ(ninja.basicAttackValue, 10);
  EXPECT_EQ(ninja.level, 1);
  EXPECT_EQ(ninja.progress, 0);
  EXPECT_EQ(ninja.quality, 1);
  EXPECT_EQ(ninja.name, "青·岚丸2");
  EXPECT_EQ(ninja.skillID, 1);
  EXPECT_EQ(ninja.bigSkill, SkillDataType(0, 0));
  EXPECT_EQ(ninja.GetLevelUpCost(), 64);
  EXPECT_EQ(log.lines(), std::vector<std::string>{"新建初始忍者 2 号位"});

  NinjaDataType other = Original(0);
  other.name = ninja.name;
  EXPECT_EQ(other, ninja);  // only the name differs between positions
}

TEST(NinjaDataTypeTest, FormulasGiveTheDesignedValues) {
  struct Row {
    int level;
    int speedForView;
    int attackValue;
    int levelUpCost;
  };
  const std::vector<Row> rows = {
      {1, 9, 10, 64},   {2, 11, 13, 85},   {3, 12, 18, 115},
      {5, 15, 34, 197}, {10, 23, 91, 555}, {20, 50, 258, 1994},
  };
  // The base ninja stays at level 1 while GetCurrentAttackValue gets the row's level as an
  // argument; speed and cost read the level stored in the ninja, hence the second object.
  const NinjaDataType base = Original();
  for (const Row& row : rows) {
    NinjaDataType ninja = AtLevel(row.level);
    EXPECT_EQ(ninja.GetCurrentAttackSpeedForView(), row.speedForView) << "level " << row.level;
    EXPECT_EQ(base.GetCurrentAttackValue(row.level), row.attackValue) << "level " << row.level;
    EXPECT_EQ(ninja.GetLevelUpCost(), row.levelUpCost) << "level " << row.level;
  }
  EXPECT_FLOAT_EQ(AtLevel(1).GetCurrentAttackSpeed(), 0.999f);
  EXPECT_FLOAT_EQ(AtLevel(10).GetCurrentAttackSpeed(), 1.08f);

  NinjaDataType fast = AtLevel(10);
  fast.basicAttackSpeed = 2.0f;
  // The speed scales with the base: 1.08 at level 10 for a base of 1.0 becomes 2.16 for 2.0.
  EXPECT_FLOAT_EQ(fast.GetCurrentAttackSpeed(), 2.16f);
}

TEST(NinjaDataTypeTest, AttackValueAtLevelOneIsTheBaseValueExactly) {
  for (int basic : {1, 7, 10, 33, 1000}) {
    NinjaDataType ninja = Original();
    ninja.basicAttackValue = basic;
    EXPECT_EQ(ninja.GetCurrentAttackValue(1), basic);
    EXPECT_EQ(ninja.GetCurrentAttackValue(0), basic);  // no power of a negative number
  }
}

TEST(NinjaDataTypeTest, AbsurdLevelsSaturateInsteadOfOverflowing) {
  EXPECT_EQ(AtLevel(1'000'000).GetLevelUpCost(), INT_MAX);
  EXPECT_EQ(AtLevel(1'000'000).GetCurrentAttackSpeedForView(), INT_MAX);
  EXPECT_EQ(Original().GetCurrentAttackValue(INT_MAX), INT_MAX);
}

TEST(NinjaDataTypeTest, RandomSkillsDrawEveryIdOfTheirGroupAndNothingElse) {
  engine::Engine engine(7);
  struct Group {
    SkillDataType (*draw)();
    std::set<int> ids;
  };
  const std::vector<Group> groups = {{&NinjaDataType::RandomSkillA组, {1, 2, 3}},
                                     {&NinjaDataType::RandomSkillB组, {4, 5}},
                                     {&NinjaDataType::RandomSkillC组, {6, 7}}};
  for (const Group& group : groups) {
    // Comparing whole sets catches both a missing id and a foreign one; with 200 draws an id is
    // very unlikely to be missed by chance, as long as none of them is rare.
    std::set<int> seen;
    for (int i = 0; i < 200; ++i) {
      SkillDataType skill = group.draw();
      EXPECT_EQ(skill.level, 1);
      seen.insert(skill.id);
    }
    EXPECT_EQ(seen, group.ids);
  }
}

}  // namespace
}  // namespace game
