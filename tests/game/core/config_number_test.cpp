/*
 * Checks that number texts from the config tables are either read completely or refused. Spaces
 * around a number are accepted, but anything else left over refuses the whole text.
 */
#include "game/core/config_number.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace game {
namespace {

TEST(ConfigNumberTest, ToIntAcceptsDecimal32BitNumbersOnly) {
  // An expected {} is an empty optional, a refusal. The lowest int is written as a subtraction
  // because the literal 2147483648 does not fit an int.
  const std::vector<std::pair<std::string, std::optional<int>>> cases = {
      {"12", 12},
      {"0", 0},
      {"-3", -3},
      {" 7 ", 7},
      {"2147483647", 2147483647},
      {"-2147483648", -2147483647 - 1},
      {"2147483648", {}},
      {"", {}},
      {"  ", {}},
      {"1a", {}},
      {"1.5", {}},
      {"0x10", {}},
      {"1 2", {}},
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ(ConfigNumber::ToInt(text), expected) << text;
}

TEST(ConfigNumberTest, ToIntListSplitsAtCommasAndRejectsAnyBadItem) {
  using List = std::optional<std::vector<int>>;
  // Two commas in a row or one at the end leave an empty item, which refuses the list.
  const std::vector<std::pair<std::string, List>> cases = {
      {"0,0,1,2", std::vector<int>{0, 0, 1, 2}},
      {"11", std::vector<int>{11}},
      {"3, 4", std::vector<int>{3, 4}},
      {"", {}},
      {"1,,2", {}},
      {"1,", {}},
      {"1;2", {}},
  };
  for (const auto& [text, expected] : cases) {
    EXPECT_EQ(ConfigNumber::ToIntList(text), expected) << text;
  }
}

}  // namespace
}  // namespace game
