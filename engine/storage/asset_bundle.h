#pragma once

#include <cstdint>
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
  // The most a bundle file or one of its entries may hold. An entry holds one table: the largest
  // the game's rules take (10 000 levels) is about 1 MB, so a hostile entry cannot take much
  // memory. The file holds a few such entries, compressed.
  static constexpr uint64_t kLargestAsset = 16u << 20;
  static constexpr uint64_t kLargestFile = 64u << 20;

  // Null with a message naming the path when the file is missing, not a regular file, too
  // large or not a bundle, or when two of its entries hold one asset name.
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

  // The text asset of that name (the entry's name without its extension). Nothing when the
  // bundle has no such asset or its entry cannot be read whole (damaged, too large, compressed
  // another way than stored or deflated, encrypted); *error then says which, naming the entry.
  std::optional<std::string> LoadText(std::string_view assetName,
                                      std::string* error = nullptr) const;
  std::vector<std::string> AssetNames() const;
  const std::filesystem::path& file() const { return file_; }

 private:
  struct Archive;
  AssetBundle(std::unique_ptr<Archive> archive, std::filesystem::path file);

  std::unique_ptr<Archive> archive_;
  std::filesystem::path file_;
};

}  // namespace engine
