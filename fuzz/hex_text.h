#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace fuzz {

// Bytes written as pairs of hex digits; white space between pairs is skipped. Nothing when a
// digit is bad, a pair is split or there are no digits at all. Binary inputs are kept in the
// repository this way.
std::optional<std::string> HexToBytes(std::string_view text);

}  // namespace fuzz
