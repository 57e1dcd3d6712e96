#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <variant>

namespace engine {

// One stored value: an int, a float (kept as a double, as SQLite does) or a text. A row of a type
// this store does not know holds std::monostate: it counts as a key but reads as missing.
using PrefValue = std::variant<std::monostate, int64_t, double, std::string>;

// Every key of a store with its value.
using PrefRows = std::map<std::string, PrefValue, std::less<>>;

}  // namespace engine
