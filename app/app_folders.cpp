/*
 * Finds where the game's data and shipped files live, from environment variables and the binary's
 * own place. ExecutableFolder asks /proc first and falls back to CommandFile with PATH; the folder
 * it returns is what GameFilesFolder takes to tell a build folder from an installed prefix. The
 * file checks take an error_code, so one that fails counts as a no instead of throwing.
 */
#include "app/app_folders.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <string_view>

namespace fs = std::filesystem;

namespace app {

fs::path DefaultDataFolder() {
  // A variable set to nothing counts as unset; otherwise the path would be relative to the current
  // folder.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
    return fs::path(xdg) / "dartdojo";
  if (const char* home = std::getenv("HOME"); home && *home) {
    return fs::path(home) / ".local" / "share" / "dartdojo";
  }
  return fs::current_path() / "dartdojo-data";
}

fs::path CommandFile(const char* argv0, const char* searchPath) {
  const std::string_view name(argv0);
  std::error_code error;
  if (name.find('/') == std::string_view::npos && searchPath) {
    std::string_view folders(searchPath);
    // The <= keeps the empty entry after a last colon: "/bin:" has size 5, and the pass starting
    // at 5 tries the current folder.
    for (size_t start = 0; start <= folders.size();) {
      const size_t colon = std::min(folders.find(':', start), folders.size());
      // An empty entry means the current folder.
      fs::path candidate =
          fs::path(colon > start ? folders.substr(start, colon - start) : ".") / name;
      if (fs::is_regular_file(candidate, error) && access(candidate.c_str(), X_OK) == 0) {
        return fs::absolute(candidate, error);
      }
      start = colon + 1;
    }
  }
  return fs::absolute(fs::path(name), error);
}

fs::path ExecutableFolder(const char* argv0) {
  std::error_code error;
  fs::path self = fs::read_symlink("/proc/self/exe", error);
  if (error) self = CommandFile(argv0, std::getenv("PATH"));
  return self.parent_path();
}

fs::path GameFilesFolder(const fs::path& binaryFolder) {
  std::error_code error;
  if (fs::is_directory(binaryFolder / "assets", error)) return binaryFolder;
  // A binary in /opt/dd/bin looks in /opt/dd/share/dartdojo.
  const fs::path installed = binaryFolder.parent_path() / "share" / "dartdojo";
  if (fs::is_directory(installed / "assets", error)) return installed;
  // Neither: the start names the missing file beside the binary, where a build puts it.
  return binaryFolder;
}

}  // namespace app
