#pragma once

#include <string_view>

namespace fuzz {

// Loads the bytes as a replay file and takes its session options as the game's --replay does.
// True when the replay loaded.
bool ReplayTarget(std::string_view bytes);

}  // namespace fuzz
