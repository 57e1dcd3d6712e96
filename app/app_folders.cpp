#include "app/app_folders.h"

#include <cstdlib>

namespace fs = std::filesystem;

namespace app {

fs::path DefaultDataFolder() {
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

fs::path GameFilesFolder(const fs::path& binaryFolder) {
  std::error_code error;
  if (fs::is_directory(binaryFolder / "assets", error)) return binaryFolder;
  const fs::path installed = binaryFolder.parent_path() / "share" / "dartdojo";
  if (fs::is_directory(installed / "assets", error)) return installed;
  // Neither: the start names the missing file beside the binary, where a build puts it.
  return binaryFolder;
}

}  // namespace app
