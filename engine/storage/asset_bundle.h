#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

// A read-only archive of named assets (a zip file), opened once and kept.
class AssetBundle {
 public:
  // Null with a message naming the path when the file is missing or not a bundle.
  static std::unique_ptr<AssetBundle> LoadFromFile(const std::filesystem::path& file,
                                                   std::string* error = nullptr);
  // Writes a bundle of named text assets (the build-time packer).
  static bool Write(const std::filesystem::path& file,
                    const std::vector<std::pair<std::string, std::string>>& assets,
                    std::string* error = nullptr);
  // How many bundle files have been opened in this process (tests check the cache).
  static int OpenCount();

  ~AssetBundle();
  AssetBundle(const AssetBundle&) = delete;
  AssetBundle& operator=(const AssetBundle&) = delete;

  // The text asset of that name (the entry's name without its extension), if present.
  std::optional<std::string> LoadText(std::string_view assetName) const;
  std::vector<std::string> AssetNames() const;
  const std::filesystem::path& file() const { return file_; }

 private:
  struct Archive;
  AssetBundle(std::unique_ptr<Archive> archive, std::filesystem::path file);

  std::unique_ptr<Archive> archive_;
  std::filesystem::path file_;
};

}  // namespace engine
