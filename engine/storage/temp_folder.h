#pragma once

#include <filesystem>
#include <string>

namespace engine {

// A new folder under the system's temporary folder, removed with everything in it when this
// goes; path() is empty when none could be made.
class TempFolder {
 public:
  explicit TempFolder(const std::string& prefix = "dartdojo");
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

}  // namespace engine
