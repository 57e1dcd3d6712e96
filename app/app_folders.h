#pragma once

#include <filesystem>

namespace app {

// $XDG_DATA_HOME/dartdojo, else ~/.local/share/dartdojo, else a folder here.
std::filesystem::path DefaultDataFolder();
// The folder of the running binary, where the build puts the assets and the settings.
std::filesystem::path ExecutableFolder(const char* argv0);
// Where the game's files (assets/, settings.json) are: beside the binary in a build folder,
// else share/dartdojo of the prefix the binary is installed in, wherever that prefix was moved.
std::filesystem::path GameFilesFolder(const std::filesystem::path& binaryFolder);

}  // namespace app
