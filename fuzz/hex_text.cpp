/*
 * Turns hex text into bytes one character at a time, holding the first digit of a pair until the
 * second arrives.
 */
#include "fuzz/hex_text.h"

#include <cctype>

namespace fuzz {
namespace {

std::optional<int> DigitValue(char digit) {
  if (digit >= '0' && digit <= '9') return digit - '0';
  if (digit >= 'a' && digit <= 'f') return digit - 'a' + 10;
  if (digit >= 'A' && digit <= 'F') return digit - 'A' + 10;
  return std::nullopt;
}

}  // namespace

std::optional<std::string> HexToBytes(std::string_view text) {
  std::string bytes;
  // Set only between the two digits of a pair; being optional, it tells a waiting digit 0 from
  // none.
  std::optional<int> high;
  bool anyDigit = false;
  for (const char character : text) {
    if (std::isspace(static_cast<unsigned char>(character))) {
      if (high) return std::nullopt;
      continue;
    }
    const std::optional<int> value = DigitValue(character);
    if (!value) return std::nullopt;
    anyDigit = true;
    if (!high) {
      high = value;
      continue;
    }
    // "4f" gives 4 * 16 + 15 = 79.
    bytes.push_back(static_cast<char>(*high * 16 + *value));
    high.reset();
  }
  if (high || !anyDigit) return std::nullopt;
  return bytes;
}

}  // namespace fuzz
