#include "engine/storage/prefs_changes.h"

namespace engine {

void PrefsChanges::Put(std::string_view key, std::optional<PrefValue> value) {
  const auto found = rows.find(key);
  if (found != rows.end()) {
    found->second = std::move(value);
  } else {
    rows.emplace(std::string(key), std::move(value));
  }
}

void PrefsChanges::Wipe() {
  wipe = true;
  rows.clear();
}

void PrefsChanges::Absorb(const PrefsChanges& later) {
  if (later.wipe) Wipe();
  for (const auto& [key, value] : later.rows) Put(key, value);
}

bool PrefsChanges::Touches(std::string_view key) const {
  return wipe || rows.contains(key);
}

std::optional<const PrefValue*> PrefsChanges::Lookup(std::string_view key) const {
  const auto found = rows.find(key);
  if (found != rows.end()) return found->second ? &*found->second : nullptr;
  if (wipe) return nullptr;
  return std::nullopt;
}

}  // namespace engine
