/*
 * Checks a seeded generator by drawing many values: integer ranges leave out the top, float ranges
 * stay within their ends, and equal seeds repeat a sequence.
 */
#include <gtest/gtest.h>

#include <map>

#include "engine/core/random.h"

namespace engine {
namespace {

TEST(RandomTest, IntegerRangesExcludeTheTopAndCoverTheRest) {
  Random random(7);
  std::map<int, int> seen;
  for (int i = 0; i < 10000; ++i) ++seen[random.Range(0, 4)];
  EXPECT_EQ(seen.size(), 4u);
  EXPECT_EQ(seen.begin()->first, 0);
  EXPECT_EQ(seen.rbegin()->first, 3);
  // An even spread gives 10000 / 4 = 2500 draws each, so 2200 leaves room for chance.
  for (auto [value, count] : seen) EXPECT_GT(count, 2200) << value;
  // An empty or reversed range yields its first argument.
  EXPECT_EQ(random.Range(5, 5), 5);
  EXPECT_EQ(random.Range(5, 2), 5);
}

TEST(RandomTest, FloatRangesIncludeBothEnds) {
  Random random(3);
  for (int i = 0; i < 10000; ++i) {
    const float value = random.Range(-6.0f, 6.0f);
    ASSERT_GE(value, -6.0f);
    ASSERT_LE(value, 6.0f);
  }
}

TEST(RandomTest, ASeedReplaysAndAnotherSeedDiffers) {
  Random a(42), b(42), c(43);
  int same = 0, differ = 0;
  for (int i = 0; i < 100; ++i) {
    const int va = a.Range(0, 1000000);
    same += va == b.Range(0, 1000000);
    differ += va != c.Range(0, 1000000);
  }
  EXPECT_EQ(same, 100);
  // Two unrelated sequences may still agree on a draw by chance.
  EXPECT_GT(differ, 95);
}

}  // namespace
}  // namespace engine
