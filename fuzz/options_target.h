#pragma once

#include <string_view>

namespace fuzz {

// Splits the bytes into arguments at every NUL or line feed and parses them as the game's
// command line. True when the run would go on; an accepted command line must leave options the
// run can use (finite, non-negative seconds; a window size the window accepts).
bool OptionsTarget(std::string_view bytes);

}  // namespace fuzz
