#pragma once

#include <filesystem>

namespace app {

// $XDG_DATA_HOME/dartdojo, else ~/.local/share/dartdojo, else a folder here.
std::filesystem::path DefaultDataFolder();
// The folder of the running binary, where the build puts the assets and the settings.
std::filesystem::path ExecutableFolder(const char* argv0);
// The binary `argv0` names, where /proc cannot say (a chroot without it): a name without a
// slash was found on `searchPath` (PATH's folders, colon-separated), as the shell found it.
std::filesystem::path CommandFile(const char* argv0, const char* searchPath);
// Where the game's files (assets/, settings.json) are: beside the binary in a build folder,
// else share/dartdojo of the prefix the binary is installed in, wherever that prefix was moved.
std::filesystem::path GameFilesFolder(const std::filesystem::path& binaryFolder);

}  // namespace app
