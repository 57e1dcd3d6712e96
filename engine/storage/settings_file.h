#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

// The player's own settings beside the progress store (volumes, mutes, the window): one small
// JSON object, read at start and written whole on every change. A file that is damaged, or holds
// a value of the wrong type, gives way to defaults with one message; a damaged file is moved aside
// first, never overwritten. The progress store is never touched.
class SettingsFile {
 public:
  // A few hundred bytes are enough for every setting; a file far beyond is not ours.
  static constexpr uintmax_t kLargestFile = 1024 * 1024;

  explicit SettingsFile(std::filesystem::path file);

  // Reads the file; false (with `message` set) when it was damaged and moved aside, unreadable, not
  // a regular file or over kLargestFile, in which case every value is its default. A missing file
  // is no fault.
  bool Load(std::string* message);
  // Writes atomically (a temporary file renamed over the old one); false with `error` set.
  bool Save(std::string* error) const;

  // A value of the key's type, or `fallback` when absent or of another type; a value of another
  // type is noted for TypeFaults.
  bool GetBool(const std::string& key, bool fallback) const;
  double GetNumber(const std::string& key, double fallback) const;
  // "file: key 'musicVolume' is not a number, key ... ; defaults used", or "" when every value
  // read so far had its type.
  std::string TypeFaults() const;
  void Set(const std::string& key, nlohmann::json value) { values_[key] = std::move(value); }

  const std::filesystem::path& path() const { return file_; }

 private:
  std::filesystem::path file_;
  nlohmann::json values_ = nlohmann::json::object();
  mutable std::vector<std::string> typeFaults_;
};

}  // namespace engine
