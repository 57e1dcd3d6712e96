/*
 * Checks how the config tables turn text with one JSON object per line into rows keyed by id, and
 * what they report when a line is bad. Tests build lines with LevelLine or raw JSON, pass them to
 * Load and compare both the ConfigLoadResult and the static table behind AllConfig. That table is
 * not cleared here between tests, so each test loads its own text before looking.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/core/big_skill_config.h"
#include "game/core/level_config.h"
#include "game/core/skill_config.h"
#include "tests/game/core/game_fixture.h"

namespace game {
namespace {

// Ends without a line break, so each test chooses the line endings it wants to try.
std::string LevelLine(const std::string& id, const std::string& monsters = "0,1") {
  return R"({"id":")" + id + R"(","monsterlist":")" + monsters +
         R"(","bossmap":"0","beginningmap":"1","level":")" + id + R"("})";
}

std::vector<std::string> Ids() {
  std::vector<std::string> ids;
  for (const auto& [id, row] : LevelConfig::AllConfig()) ids.push_back(id);
  return ids;
}

TEST(ConfigTableTest, BlankLinesWhiteSpaceAndCrlfEndingsLoadEveryRow) {
  const std::string text =
      LevelLine("1") + "\r\n\r\n" + LevelLine("2", "3,4") + "\r\n  \t\n" + LevelLine("3") + "\n\n";
  ConfigLoadResult result = LevelConfig::Load(text);

  EXPECT_TRUE(result.ok) << result.Describe("LevelConfig");
  EXPECT_EQ(result.rows, 3);
  EXPECT_EQ(Ids(), (std::vector<std::string>{"1", "2", "3"}));
  EXPECT_EQ(LevelConfig::AllConfig().at("2").monsterlist, "3,4");
  EXPECT_EQ(LevelConfig::AllConfig().at("2").level, "2");
}

TEST(ConfigTableTest, EmptyTextLoadsAnEmptyTable) {
  // Puts a row in first; without it the table could be empty below simply because nothing had
  // filled it.
  LevelConfig::Load(LevelLine("1"));
  ConfigLoadResult result = LevelConfig::Load("");
  EXPECT_TRUE(result.ok);
  EXPECT_TRUE(LevelConfig::AllConfig().empty());
}

TEST(ConfigTableTest, RowsAreFoundUnderTheirExactIdText) {
  // Ids are compared as text, not as numbers: 013 is not found as 13, nor 12 as 012.
  ASSERT_TRUE(LevelConfig::Load(LevelLine("12", "5") + "\n" + LevelLine("013")).ok);

  ASSERT_NE(LevelConfig::func_Get_hx("12"), nullptr);
  EXPECT_EQ(LevelConfig::func_Get_hx("12")->monsterlist, "5");
  EXPECT_EQ(LevelConfig::AllConfig().count("12"), 1u);
  EXPECT_EQ(LevelConfig::func_Get_hx("13"), nullptr);
  EXPECT_EQ(LevelConfig::AllConfig().count("13"), 0u);
  EXPECT_EQ(LevelConfig::func_Get_hx("012"), nullptr);
}

TEST(ConfigTableTest, LoadingAgainReplacesTheWholeTable) {
  ASSERT_TRUE(LevelConfig::func_Read_hx(LevelLine("1") + "\n" + LevelLine("2")).ok);
  // Row 2 is in both texts and must carry the new monsterlist; row 1, found only in the first,
  // must be gone.
  ASSERT_TRUE(LevelConfig::Load(LevelLine("2", "9") + "\n" + LevelLine("3")).ok);

  EXPECT_EQ(Ids(), (std::vector<std::string>{"2", "3"}));
  EXPECT_EQ(LevelConfig::AllConfig().at("2").monsterlist, "9");
}

TEST(ConfigTableTest, EachTableMapsMembersOntoTheFieldsOfTheSameNameAndIgnoresOthers) {
  // The member note has no field and holds a number: an unmapped member is skipped whatever its
  // type, while a number in a mapped one is rejected, as the NumberId case shows.
  ASSERT_TRUE(SkillConfig::Load(R"({"star":"3","note":7,"value":"2","type":"6","des":"弹",)"
                                R"("name":"弹弹射击","id":"6"})")
                  .ok);
  const SkillConfig& skill = SkillConfig::AllConfig().at("6");
  EXPECT_EQ(std::vector<std::string>(
                {skill.id, skill.name, skill.des, skill.type, skill.value, skill.star}),
            std::vector<std::string>({"6", "弹弹射击", "弹", "6", "2", "3"}));

  ASSERT_TRUE(BigSkillConfig::Load(R"({"id":"2","name":"n","desc":"d{0}","maxlevel":"20",)"
                                   R"("basic":"300","growup":"100","fade":"f"})")
                  .ok);
  const BigSkillConfig& big = BigSkillConfig::AllConfig().at("2");
  EXPECT_EQ(std::vector<std::string>(
                {big.id, big.name, big.desc, big.maxlevel, big.basic, big.growup, big.fade}),
            std::vector<std::string>({"2", "n", "d{0}", "20", "300", "100", "f"}));
}

struct BadLine {
  const char* what;
  std::string line;
  std::string reasonPart;
};

class ConfigTableBadLineTest : public ::testing::TestWithParam<BadLine> {};

TEST_P(ConfigTableBadLineTest, StopsAtTheBadLineAndKeepsTheRowsBefore) {
  testing::LogCapture log;
  const std::string text = LevelLine("1") + "\n\n" + LevelLine("2") + "\n" + GetParam().line +
                           "\n" + LevelLine("3") + "\n";
  ConfigLoadResult result = LevelConfig::Load(text);

  EXPECT_FALSE(result.ok);
  EXPECT_EQ(result.line, 4);
  EXPECT_EQ(result.rows, 2);
  EXPECT_NE(result.reason.find(GetParam().reasonPart), std::string::npos) << result.reason;
  EXPECT_EQ(Ids(), (std::vector<std::string>{"1", "2"}));
  // The failure also reaches the log, with the table's name and the line in front of the same
  // reason.
  EXPECT_TRUE(log.Contains("LevelConfig:4: " + result.reason));
}

// LevelLine("9") is 75 bytes long, so the NUL after it is byte 76 counting from 1; changing
// LevelLine's default text moves that number. That NUL is built by count because a string made
// from a plain literal would end there. The 1e400 case sits in a member that no field uses, so
// even ignored members must be readable.
INSTANTIATE_TEST_SUITE_P(
    Cases, ConfigTableBadLineTest,
    ::testing::Values(
        BadLine{"NotJson", R"({"id":"9","monsterlist":"1")", "not valid JSON"},
        BadLine{"Garbage", "level nine", "not valid JSON"},
        BadLine{"NumberBeyondADouble",
                R"({"id":"9","monsterlist":"1","bossmap":"0","beginningmap":"1","level":"9",)"
                R"("note":1e400})",
                "not readable JSON: number overflow parsing '1e400'"},
        BadLine{"Array", R"(["9","1","0","1","9"])", "not a JSON object"},
        BadLine{"String", R"("9")", "not a JSON object"},
        BadLine{"MissingId", R"({"monsterlist":"1","bossmap":"0","beginningmap":"1","level":"9"})",
                R"(missing member "id")"},
        BadLine{"MissingField", R"({"id":"9","monsterlist":"1","bossmap":"0","level":"9"})",
                R"(missing member "beginningmap")"},
        BadLine{"NumberId",
                R"({"id":9,"monsterlist":"1","bossmap":"0","beginningmap":"1","level":"9"})",
                R"(member "id" is number, not a string)"},
        BadLine{"ListField",
                R"({"id":"9","monsterlist":[1,2],"bossmap":"0","beginningmap":"1","level":"9"})",
                R"(member "monsterlist" is array)"},
        BadLine{"EmptyId",
                R"({"id":"","monsterlist":"1","bossmap":"0","beginningmap":"1","level":"9"})",
                "empty id"},
        BadLine{"RepeatedId", LevelLine("1", "7"), R"(repeated id "1" (first on line 1))"},
        // The JSON reader took the line up to the NUL byte for all of it.
        BadLine{"NulByteAfterTheRow", LevelLine("9") + std::string(1, '\0') + "garbage",
                "a NUL byte (at byte 76)"},
        BadLine{
            "EscapedNulInAField",
            R"({"id":"9","monsterlist":"1","bossmap":"0","beginningmap":"1","level":"9\u0000"})",
            R"(member "level" holds a NUL character)"}),
    [](const ::testing::TestParamInfo<BadLine>& info) { return info.param.what; });

TEST(ConfigTableTest, DescribeNamesAssetLineAndReason) {
  ConfigLoadResult result = LevelConfig::Load(LevelLine("1") + "\r\n[1]\r\n");
  EXPECT_EQ(result.Describe("data/config/LevelConfig.json"),
            "data/config/LevelConfig.json:2: not a JSON object but array");
  // A good result has no line to name, so Describe gives the row count instead, with the plural
  // word even for one.
  EXPECT_EQ(LevelConfig::Load(LevelLine("1")).Describe("LevelConfig"), "LevelConfig: 1 rows");
}

}  // namespace
}  // namespace game
