#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/storage/pref_value.h"

namespace engine {

// Writes not yet on disk, newest value per key: what one save sends to the database.
struct PrefsChanges {
  using Rows = std::map<std::string, std::optional<PrefValue>, std::less<>>;
  // Rows of saved changes kept for new ones, so that writing a coin in a steady game allocates
  // nothing.
  using Spare = std::vector<Rows::node_type>;

  // Every row goes before `rows` are written (DeleteAll).
  bool wipe = false;
  // The new value of each key, or nothing when the key is deleted.
  Rows rows;
  // A purchase: SQLite must take all of these rows or none. Otherwise each row stands alone, and
  // one SQLite refuses is dropped without the others.
  bool whole = false;

  bool empty() const { return !wipe && rows.empty(); }
  // A new key takes a row from `spare` when there is one.
  void Put(std::string_view key, std::optional<PrefValue> value, Spare* spare = nullptr);
  void Wipe();
  // Takes `later` on top of these changes, as if it had been written after them.
  void Absorb(const PrefsChanges& later);
  // Leaves the key alone after all.
  void Drop(std::string_view key);
  // Whether these changes write the key (the wipe writes every key).
  bool Touches(std::string_view key) const;
  // What these changes say of the key: nothing (std::nullopt) when they leave it alone, else its
  // value, which is null when they delete it.
  std::optional<const PrefValue*> Lookup(std::string_view key) const;
  // Writes these changes into `rows`, the store as the game sees it.
  void ApplyTo(PrefRows& rows) const;
  // Empties these changes, keeping up to `most` of their rows in `spare`.
  void Recycle(Spare* spare, size_t most);
  // How many changes these are, the wipe counting as one.
  size_t size() const { return rows.size() + (wipe ? 1 : 0); }
};

}  // namespace engine
