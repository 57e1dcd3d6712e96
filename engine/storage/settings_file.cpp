/*
 * Holds the settings as one JSON object in memory, filled by Load, read by the typed getters and
 * written back whole by Save. The getters never fail: they return the fallback and note a wrong
 * type in typeFaults_, which is mutable because they are const. TypeFaults joins those notes into
 * one message, so it is of use only after the values have been read.
 */
#include "engine/storage/settings_file.h"

#include <chrono>
#include <fstream>
#include <system_error>

#include "engine/storage/move_aside.h"
#include "engine/storage/regular_file.h"

namespace engine {
namespace fs = std::filesystem;

SettingsFile::SettingsFile(fs::path file) : file_(std::move(file)) {}

bool SettingsFile::Load(std::string* message) {
  // Cleared before anything can fail, so each early return leaves an empty object and the getters
  // give their fallbacks.
  values_ = nlohmann::json::object();
  typeFaults_.clear();
  const RegularFile::Result read = RegularFile::Read(file_, kLargestFile);
  if (read.outcome == RegularFile::Outcome::kMissing) return true;
  if (!read.read()) {
    // Not moved aside: what stands there is not a damaged copy of ours.
    if (message) *message = read.error + "; using the default settings";
    return false;
  }
  // The `false` turns parse exceptions off; broken text gives a discarded value instead.
  nlohmann::json parsed = nlohmann::json::parse(read.bytes, nullptr, false);
  // Valid JSON such as `[1]` is turned away as well, since the getters look values up by key.
  if (!parsed.is_discarded() && parsed.is_object()) {
    values_ = std::move(parsed);
    return true;
  }
  std::string moveError;
  const auto aside = MoveAside(file_, std::chrono::system_clock::now(), &moveError);
  if (message) {
    *message =
        file_.string() + ": not a settings object; using the default settings" +
        (aside ? " (the damaged file is kept as " + aside->string() + ")" : " (" + moveError + ")");
  }
  return false;
}

bool SettingsFile::Save(std::string* error) const {
  // A FIFO, device or folder in its place is the player's, not ours to replace.
  if (std::string odd = RegularFile::WhyNotWritable(file_); !odd.empty()) {
    if (error) *error = std::move(odd);
    return false;
  }
  fs::path temporary = file_;
  // Appends to the name, so "a.json" becomes "a.json.tmp" in the same folder, where a rename need
  // not cross file systems.
  temporary += ".tmp";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out << values_.dump(2) << '\n';
    // Pushes buffered bytes out now, so that a write error shows in the check below, before the
    // old file is replaced.
    out.flush();
    if (!out) {
      if (error) *error = temporary.string() + ": cannot be written";
      return false;
    }
  }
  std::error_code renamed;
  fs::rename(temporary, file_, renamed);
  if (renamed) {
    if (error) *error = file_.string() + ": " + renamed.message();
    return false;
  }
  return true;
}

bool SettingsFile::GetBool(const std::string& key, bool fallback) const {
  const auto found = values_.find(key);
  if (found == values_.end()) return fallback;
  if (found->is_boolean()) return found->get<bool>();
  typeFaults_.push_back("key '" + key + "' is not true or false");
  return fallback;
}

double SettingsFile::GetNumber(const std::string& key, double fallback) const {
  const auto found = values_.find(key);
  if (found == values_.end()) return fallback;
  // Integers count too: a stored 1 comes back as 1.0.
  if (found->is_number()) return found->get<double>();
  typeFaults_.push_back("key '" + key + "' is not a number");
  return fallback;
}

std::string SettingsFile::TypeFaults() const {
  if (typeFaults_.empty()) return {};
  std::string message = file_.string() + ": ";
  for (size_t i = 0; i < typeFaults_.size(); ++i) {
    // Two notes give "FILE: key 'a' is not a number, key 'b' is not true or false; defaults used".
    message += (i ? ", " : "") + typeFaults_[i];
  }
  return message + "; defaults used";
}

}  // namespace engine
