#pragma once

#include <optional>
#include <string_view>
#include <vector>

namespace game {

// Checked parsing of the numbers that table fields hold as text: a bad number is reported as
// an empty result instead of throwing.
struct ConfigNumber {
  // Decimal 32-bit integer with an optional "-"; surrounding spaces are allowed.
  static std::optional<int> ToInt(std::string_view text);
  // True when the text is a decimal integer as ToInt takes it, but outside the 32-bit range.
  static bool IsOutOfRange(std::string_view text);
  // Integers separated by "," ("0,0,1,2"); empty when any item is bad or the text is blank.
  static std::optional<std::vector<int>> ToIntList(std::string_view text);
};

}  // namespace game
