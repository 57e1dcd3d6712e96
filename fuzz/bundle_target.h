#pragma once

#include <string_view>

namespace fuzz {

// Opens the bytes as the configuration bundle, reads every asset in it and loads the three
// tables out of it as the game's start does. True when the bundle opened and every asset read.
bool BundleTarget(std::string_view bytes);

}  // namespace fuzz
