/*
 * Parses table numbers with std::from_chars, which neither throws nor depends on the locale.
 * ToIntList splits at commas and passes each item through ToInt, so one bad item rejects the list.
 */
#include "game/core/config_number.h"

#include <algorithm>
#include <charconv>

namespace game {
namespace {

std::string_view TrimSpaces(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

}  // namespace

std::optional<int> ConfigNumber::ToInt(std::string_view text) {
  text = TrimSpaces(text);
  int value = 0;
  const char* end = text.data() + text.size();
  auto [stop, error] = std::from_chars(text.data(), end, value);
  // Reaching the end matters: "12a" parses as 12 but stops early, and is refused.
  if (text.empty() || error != std::errc() || stop != end) return std::nullopt;
  return value;
}

bool ConfigNumber::IsOutOfRange(std::string_view text) {
  text = TrimSpaces(text);
  int value = 0;
  const char* end = text.data() + text.size();
  auto [stop, error] = std::from_chars(text.data(), end, value);
  // On overflow from_chars still moves past all the digits, so "3000000000" is out of range while
  // "3000000000x" is simply not a number.
  return error == std::errc::result_out_of_range && stop == end;
}

std::optional<std::vector<int>> ConfigNumber::ToIntList(std::string_view text) {
  std::vector<int> values;
  // With <= a trailing comma counts: "1," leaves start at 2, the text's size, and the empty last
  // item fails. Blank text fails the same way.
  for (size_t start = 0; start <= text.size();) {
    size_t end = std::min(text.find(',', start), text.size());
    std::optional<int> value = ToInt(text.substr(start, end - start));
    if (!value) return std::nullopt;
    values.push_back(*value);
    start = end + 1;
  }
  return values;
}

}  // namespace game
