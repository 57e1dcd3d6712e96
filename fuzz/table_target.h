#pragma once

#include <string_view>

namespace fuzz {

// Reads the bytes as the text of a configuration table, as each of the three tables (levels,
// skills, ultimates), and then reads the loaded rows the way the game does. True when at least
// one table took the whole text.
bool TableTarget(std::string_view text);

}  // namespace fuzz
