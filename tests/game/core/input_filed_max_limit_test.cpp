/*
 * Checks a name field whose limit is a weight, not a number of characters: a common ideograph
 * counts 2, other characters 1. The first test measures plain strings, and the others type into an
 * InputField and see what the component lets through. A frame has to run before typing, since the
 * component finds its field then.
 */
#include "game/core/input_filed_max_limit.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/engine.h"
#include "engine/scene/world.h"
#include "tests/game/core/game_fixture.h"

namespace game {
namespace {

TEST(InputFiledMaxLimitWeightTest, OnlyTheCommonIdeographRangeCountsTwo) {
  struct Case {
    const char* utf8;
    int expected;
  };
  const Case cases[] = {
      {"", 0},       {"ab1", 3},      {"\u4E00", 1},  // just below the range
      {"\u4E01", 2}, {"\u9FA4", 2},   {"\u9FA5", 1},  // just above it
      {"忍者a", 5},  {"\xE4\xB8", 2},  // a truncated sequence: each malformed byte counts 1
  };
  for (const Case& c : cases) {
    EXPECT_EQ(InputFiledMaxLimit::WeightedLength(c.utf8), c.expected) << c.utf8;
  }
}

class InputFiledMaxLimitTest : public ::testing::Test {
 protected:
  engine::Engine engine;
  engine::GameObject& object = engine.world().CreateObject("name input");
  engine::InputField& field = object.AddComponent<engine::InputField>();
};

TEST_F(InputFiledMaxLimitTest, RefusesEveryCharacterThatWouldPassTheLimit) {
  auto& limit = object.AddComponent<InputFiledMaxLimit>();
  limit.maxLimit = 5;
  engine.Frame(engine::Engine::kHeadlessFrame);
  ASSERT_EQ(limit.inputField, &field);

  // The first three characters weigh 2 + 1 + 2 = 5 and fit exactly. The last would make 6 and is
  // refused, yet length keeps the 6 of the refused attempt while the text stays at 5.
  field.AppendInput("忍a者b");
  EXPECT_EQ(field.text, "忍a者");
  EXPECT_EQ(limit.length, 6);

  // A narrow character still fits where a wide one does not.
  field.DeleteBackward();
  // Deleting leaves 2 + 1 = 3. The narrow character makes 4, the wide one would make 6 and is
  // refused, and one more narrow one reaches 5.
  field.AppendInput("b");
  field.AppendInput("者");
  EXPECT_EQ(field.text, "忍ab");
  field.AppendInput("c");
  EXPECT_EQ(field.text, "忍abc");
  EXPECT_EQ(limit.length, 5);
}

TEST_F(InputFiledMaxLimitTest, WithoutAnInputFieldItOnlyReportsIt) {
  // Has to exist before the frame below, in which the component reports the missing field.
  testing::LogCapture log;
  auto& alone = engine.world().CreateObject("label").AddComponent<InputFiledMaxLimit>();
  engine.Frame(engine::Engine::kHeadlessFrame);
  EXPECT_FALSE(alone.inputField);
  EXPECT_TRUE(log.Contains("no input field"));
}

}  // namespace
}  // namespace game
