/*
 * Picks folders from the environment and the running process, each with a fallback when that
 * lookup fails.
 */
#include "app/app_folders.h"

#include <cstdlib>

namespace fs = std::filesystem;

namespace app {

fs::path DefaultDataFolder() {
  // An empty variable counts as unset; otherwise the path would be the relative "dartdojo".
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
    return fs::path(xdg) / "dartdojo";
  if (const char* home = std::getenv("HOME"); home && *home) {
    return fs::path(home) / ".local" / "share" / "dartdojo";
  }
  return fs::current_path() / "dartdojo-data";
}

fs::path ExecutableFolder(const char* argv0) {
  std::error_code error;
  fs::path self = fs::read_symlink("/proc/self/exe", error);
  if (error) self = fs::absolute(argv0);
  return self.parent_path();
}

}  // namespace app
