/*
 * Keeps a set of pending writes as one row per key plus a wipe flag. The wipe counts as older than
 * the rows, and Lookup(), Absorb() and ApplyTo() all keep to that order.
 */
#include "engine/storage/prefs_changes.h"

namespace engine {

void PrefsChanges::Put(std::string_view key, std::optional<PrefValue> value, Spare* spare) {
  const auto found = rows.find(key);
  if (found != rows.end()) {
    found->second = std::move(value);
  } else if (spare && !spare->empty()) {
    // A node taken out of a map lets its key be changed, so the row and its string's memory are
    // used again.
    Rows::node_type row = std::move(spare->back());
    spare->pop_back();
    row.key().assign(key);
    row.mapped() = std::move(value);
    rows.insert(std::move(row));
  } else {
    rows.emplace(std::string(key), std::move(value));
  }
}

void PrefsChanges::Recycle(Spare* spare, size_t most) {
  while (!rows.empty() && spare->size() < most) spare->push_back(rows.extract(rows.begin()));
  rows.clear();
  wipe = false;
  whole = false;
}

void PrefsChanges::Wipe() {
  wipe = true;
  rows.clear();
}

void PrefsChanges::Absorb(const PrefsChanges& later) {
  // With A=1 here and a wipe plus B=2 in `later`, the result is the wipe and B=2; wiping after the
  // loop would lose B.
  if (later.wipe) Wipe();
  for (const auto& [key, value] : later.rows) Put(key, value);
  whole = whole || later.whole;
}

void PrefsChanges::Drop(std::string_view key) {
  if (const auto found = rows.find(key); found != rows.end()) rows.erase(found);
}

bool PrefsChanges::Touches(std::string_view key) const {
  return wipe || rows.contains(key);
}

std::optional<const PrefValue*> PrefsChanges::Lookup(std::string_view key) const {
  const auto found = rows.find(key);
  // Rows are looked at before the wipe, because a row present now was written after it.
  if (found != rows.end()) return found->second ? &*found->second : nullptr;
  if (wipe) return nullptr;
  return std::nullopt;
}

void PrefsChanges::ApplyTo(PrefRows& stored) const {
  if (wipe) stored.clear();
  for (const auto& [key, value] : rows) {
    if (value) {
      stored.insert_or_assign(key, *value);
    } else if (const auto found = stored.find(key); found != stored.end()) {
      stored.erase(found);
    }
  }
}

}  // namespace engine
