#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/storage/pref_value.h"

namespace engine {

// Writes not yet on disk, newest value per key: what one save sends to the database.
struct PrefsChanges {
  // Every row goes before `rows` are written (DeleteAll).
  bool wipe = false;
  // The new value of each key, or nothing when the key is deleted.
  std::map<std::string, std::optional<PrefValue>, std::less<>> rows;

  bool empty() const { return !wipe && rows.empty(); }
  void Put(std::string_view key, std::optional<PrefValue> value);
  void Wipe();
  // Takes `later` on top of these changes, as if it had been written after them.
  void Absorb(const PrefsChanges& later);
  // Whether these changes write the key (the wipe writes every key).
  bool Touches(std::string_view key) const;
  // What these changes say of the key: nothing (std::nullopt) when they leave it alone, else its
  // value, which is null when they delete it.
  std::optional<const PrefValue*> Lookup(std::string_view key) const;
};

}  // namespace engine
