#pragma once

#include <filesystem>

namespace app {

// $XDG_DATA_HOME/dartdojo, else ~/.local/share/dartdojo, else a folder here.
std::filesystem::path DefaultDataFolder();
// The folder of the running binary, where the build puts the assets and the settings.
std::filesystem::path ExecutableFolder(const char* argv0);

}  // namespace app
