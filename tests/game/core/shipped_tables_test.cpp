/*
 * Runs the real table loaders over the JSON files in data/config and checks that the shipped
 * content keeps its rules on ids, maps, monsters, skills and ultimates. SetUpTestSuite loads the
 * three tables once, and the tests then read the rows through AllConfig and func_Get_hx. Numeric
 * cells are text, so Number and ToIntList turn them into integers before a range or order is
 * checked. A failed load is reported by the first test, through the results kept in the fixture.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "game/core/all_enum.h"
#include "game/core/big_skill_config.h"
#include "game/core/config_number.h"
#include "game/core/level_config.h"
#include "game/core/skill_config.h"

namespace game {
namespace {

std::string ReadShipped(const std::string& name) {
  // Binary mode hands the loader the file's bytes as they are, line endings included. A file that
  // can't be opened records a failure and gives empty text.
  std::ifstream file(std::string(DARTDOJO_SOURCE_DIR) + "/data/config/" + name + ".json",
                     std::ios::binary);
  EXPECT_TRUE(file) << name;
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

int Number(const std::string& text) {
  std::optional<int> value = ConfigNumber::ToInt(text);
  EXPECT_TRUE(value) << '"' << text << "\" is not a number";
  // The failure is already recorded, so -1 merely lets the caller go on with its other checks.
  return value.value_or(-1);
}

template <class Row>
void ExpectIdsFromOneWithoutGaps() {
  // N rows under the ids 1..N leave no room for a gap or a stray id.
  for (size_t id = 1; id <= Row::AllConfig().size(); ++id) {
    EXPECT_NE(Row::func_Get_hx(std::to_string(id)), nullptr) << Row::kAsset << " id " << id;
  }
}

class ShippedTablesTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    levels = LevelConfig::Load(ReadShipped("LevelConfig"));
    skills = SkillConfig::Load(ReadShipped("SkillConfig"));
    ultimates = BigSkillConfig::Load(ReadShipped("BigSkillConfig"));
  }
  // Static because GoogleTest builds a new fixture object for each test, while the load happens
  // once for the suite.
  static inline ConfigLoadResult levels, skills, ultimates;
};

TEST_F(ShippedTablesTest, EveryTableLoadsCompletelyWithIdsFromOneWithoutGaps) {
  // Stops here on a bad load, since the size and id checks below would just add noise.
  ASSERT_TRUE(levels.ok) << levels.Describe("LevelConfig");
  ASSERT_TRUE(skills.ok) << skills.Describe("SkillConfig");
  ASSERT_TRUE(ultimates.ok) << ultimates.Describe("BigSkillConfig");
  EXPECT_GE(LevelConfig::AllConfig().size(), 40u);
  EXPECT_EQ(SkillConfig::AllConfig().size(), 9u);
  EXPECT_EQ(BigSkillConfig::AllConfig().size(), 3u);
  ExpectIdsFromOneWithoutGaps<LevelConfig>();
  ExpectIdsFromOneWithoutGaps<SkillConfig>();
  ExpectIdsFromOneWithoutGaps<BigSkillConfig>();
}

TEST_F(ShippedTablesTest, LevelsComeInMapsOfFourEndingWithABoss) {
  for (const auto& [id, row] : LevelConfig::AllConfig()) {
    const int level = Number(id);
    // Integer division finds the first level of the map: level 7 gives 6 / 4 = 1, so 1 * 4 + 1 =
    // 5, and level 8 gives 5 as well.
    const int firstOfMap = (level - 1) / 4 * 4 + 1;
    EXPECT_EQ(Number(row.beginningmap), firstOfMap) << "level " << id;
    EXPECT_EQ(row.level, id);

    std::optional<std::vector<int>> monsters = ConfigNumber::ToIntList(row.monsterlist);
    ASSERT_TRUE(monsters && !monsters->empty()) << "level " << id << ": " << row.monsterlist;
    const bool boss = level % 4 == 0;
    EXPECT_EQ(row.bossmap, boss ? "1" : "0") << "level " << id;
    if (boss) {
      ASSERT_EQ(monsters->size(), 1u) << "boss level " << id;
      EXPECT_EQ(Number(row.monsterlist), monsters->front());
    }
    for (int type : *monsters) {
      const bool bossType = type >= 11 && type <= 14;
      EXPECT_TRUE(type >= 0 && type <= 19) << "level " << id << " type " << type;
      // Holds in both directions: types 11 to 14 must appear on boss levels and nowhere else.
      EXPECT_EQ(bossType, boss) << "level " << id << " type " << type;
    }
  }
}

TEST_F(ShippedTablesTest, MonsterCountsGrowWithTheLevel) {
  // A list that doesn't parse counts as 0 monsters, which the lower bounds then report.
  auto count = [](int level) {
    return ConfigNumber::ToIntList(LevelConfig::AllConfig().at(std::to_string(level)).monsterlist)
        .value_or(std::vector<int>{})
        .size();
  };
  // Five to start; three more every four levels, up to a wave of thirty, so that a map's clock
  // (40 s after a boss, 20 s per level) runs short in the thirties.
  EXPECT_LE(count(1), 6u);
  EXPECT_GE(count(21), 18u);
  EXPECT_GE(count(39), 25u);
  for (int level = 1; level <= static_cast<int>(LevelConfig::AllConfig().size()); ++level) {
    EXPECT_LE(count(level), 30u) << "level " << level;
  }
  for (int level = 2; level <= static_cast<int>(LevelConfig::AllConfig().size()); ++level) {
    // A boss level holds a single monster, so neither it nor the level after it can be compared
    // with the level before; of levels 5 to 8 just 6 and 7 are checked.
    if (level % 4 == 0 || (level - 1) % 4 == 0) continue;
    EXPECT_GE(count(level), count(level - 1)) << "level " << level;
  }
}

TEST_F(ShippedTablesTest, SkillsMatchTheSkillBookAndOnlyShotSkillsActInCombat) {
  using Book = AllEnum::忍术书本;
  const std::vector<std::pair<Book, std::string>> book = {
      {Book::强力投掷_ID_01, "强力投掷"}, {Book::急速投掷_ID_02, "急速投掷"},
      {Book::奥义掌握_ID_03, "奥义掌握"}, {Book::连续射击_ID_04, "连续射击"},
      {Book::散弹射击_ID_05, "散弹射击"}, {Book::弹弹射击_ID_06, "弹弹射击"},
      {Book::穿透射击_ID_07, "穿透射击"}, {Book::分裂射击_ID_08, "分裂射击"},
      {Book::粘滞射击_ID_09, "粘滞射击"},
  };
  for (const auto& [skill, name] : book) {
    const int id = static_cast<int>(skill);
    const SkillConfig* row = SkillConfig::func_Get_hx(std::to_string(id));
    ASSERT_NE(row, nullptr) << name;
    EXPECT_EQ(row->name, name);
    EXPECT_FALSE(row->des.empty()) << name;
    EXPECT_EQ(Number(row->type), id) << name;
    const int star = Number(row->star);
    EXPECT_TRUE(star >= 1 && star <= 3) << name;
    if (id >= 4 && id <= 7) {
      EXPECT_GE(Number(row->value), 2) << name;
    }
  }
  // Kinds 6 and 7 are used as dart behaviours directly.
  EXPECT_EQ(static_cast<int>(AllEnum::飞镖功能A组::弹射),
            Number(SkillConfig::AllConfig().at("6").type));
  EXPECT_EQ(static_cast<int>(AllEnum::飞镖功能A组::穿透),
            Number(SkillConfig::AllConfig().at("7").type));
}

TEST_F(ShippedTablesTest, UltimatesDescribeTheirValueAndGrowStronger) {
  int previousBasic = 0;
  for (const auto& [id, row] : BigSkillConfig::AllConfig()) {
    EXPECT_NE(row.desc.find("{0}"), std::string::npos) << "ultimate " << id;
    EXPECT_FALSE(row.name.empty());
    EXPECT_GE(Number(row.maxlevel), 1);
    EXPECT_GT(Number(row.growup), 0);
    // Compares with the row visited just before, so it follows AllConfig's iteration order; the
    // start at 0 also requires a positive first value.
    EXPECT_GT(Number(row.basic), previousBasic) << "ultimate " << id;
    previousBasic = Number(row.basic);
  }
}

}  // namespace
}  // namespace game
