#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/storage/pref_value.h"
#include "engine/storage/prefs_changes.h"
#include "engine/storage/prefs_database.h"
#include "engine/storage/prefs_open_result.h"

namespace engine {

// The player's progress: int, float and text values, read from a mirror in memory and saved to
// an SQLite file (WAL, full sync) as they are written. Each write is durable when it returns,
// unless it is inside a PrefsTransaction, which saves its writes all together or not at all.
// When a save fails (a full disk, a read-only file) nothing is lost from memory: the changes stay
// unsaved, are tried again with the next write or Flush(), and the store says so once.
class PlayerPrefs {
 public:
  // Opens or creates the store. A file SQLite finds malformed or not a database, or that fails
  // the integrity check, is moved aside as "<name>.corrupt-<timestamp>" and a fresh store is
  // made; nothing is overwritten. A file that cannot be used (locked by another copy of the game,
  // a full disk, I/O errors, missing rights) is left exactly as it is and no store is made.
  static PrefsOpenResult TryOpen(const std::filesystem::path& file);
  // TryOpen for callers that only need a store: the message goes to the log, null when unusable.
  static std::unique_ptr<PlayerPrefs> Open(const std::filesystem::path& file);
  // A store that lives in memory only (tests, the engine before a file is opened).
  static std::unique_ptr<PlayerPrefs> OpenInMemory();
  // Makes a last try to save what is unsaved, and logs what is still lost.
  ~PlayerPrefs();
  PlayerPrefs(const PlayerPrefs&) = delete;
  PlayerPrefs& operator=(const PlayerPrefs&) = delete;

  // Reading a missing key, or a key of another type, gives the fallback.
  int32_t GetInt(std::string_view key, int32_t fallback = 0) const;
  float GetFloat(std::string_view key, float fallback = 0) const;
  std::string GetString(std::string_view key, std::string_view fallback = {}) const;
  void SetInt(std::string_view key, int32_t value);
  void SetFloat(std::string_view key, float value);
  void SetString(std::string_view key, std::string_view value);
  bool HasKey(std::string_view key) const;
  void DeleteKey(std::string_view key);
  void DeleteAll();

  // Saves what is unsaved; true when everything is saved.
  bool Flush();
  // Whether some change is held in memory only, because saving it failed.
  bool HasUnsavedChanges() const { return !unsaved_.empty(); }
  // True once each time saves begin to fail (again after they worked), so the game can tell the
  // player once rather than at every coin.
  bool TakeSaveFailureNotice();
  // Why saving fails now, naming the file; empty while saves work.
  const std::string& saveFailure() const { return saveFailure_; }

  const std::filesystem::path& file() const { return file_; }
  // The damaged file moved aside when this store was opened, if any.
  const std::optional<std::filesystem::path>& movedAside() const { return movedAside_; }

 private:
  friend class PrefsTransaction;
  PlayerPrefs(std::unique_ptr<PrefsDatabase> database, PrefsDatabase::Rows rows,
              std::filesystem::path file);

  const PrefValue* Find(std::string_view key) const;
  void Write(std::string_view key, std::optional<PrefValue> value);
  void WriteAll(PrefsChanges changes);
  // Saves the unsaved changes with these new ones and takes the new ones into the mirror; false
  // (the new ones dropped) when SQLite refuses one of their values outright.
  bool Land(PrefsChanges changes);
  void Apply(const PrefsChanges& changes);
  // A value of an unsaved change that SQLite refuses goes back to what the file holds.
  void Forget(const std::string& key);
  void SavesWork();
  void SavesFail(const std::string& reason);
  std::string where() const;
  void BeginTransaction();
  bool CommitTransaction();
  void RollbackTransaction();

  std::unique_ptr<PrefsDatabase> database_;
  // Every key as the game sees it, saved or not.
  PrefsDatabase::Rows rows_;
  // Changes in rows_ that the file does not hold yet.
  PrefsChanges unsaved_;
  // The writes of the open transaction, not yet in rows_.
  PrefsChanges pending_;
  std::filesystem::path file_;
  std::optional<std::filesystem::path> movedAside_;
  int transactionDepth_ = 0;
  // From the outermost transaction's start to its commit or rollback: writes go to pending_.
  bool collecting_ = false;
  bool transactionFailed_ = false;
  std::string saveFailure_;
  bool failureNoticePending_ = false;
};

// Groups the writes of one purchase: they all land at Commit, or none if it is never reached.
// Nested transactions join the outermost one: an inner one left without Commit fails them all.
class PrefsTransaction {
 public:
  explicit PrefsTransaction(PlayerPrefs& prefs);
  ~PrefsTransaction();
  PrefsTransaction(const PrefsTransaction&) = delete;
  PrefsTransaction& operator=(const PrefsTransaction&) = delete;

  // True when the writes landed together: saved, or held in memory while saves fail and saved
  // with the next one that works. False when they were dropped (a failed inner group, or a value
  // SQLite refuses); the store is then as it was before the transaction.
  bool Commit();

 private:
  PlayerPrefs& prefs_;
  bool outermost_;
  bool committed_ = false;
};

}  // namespace engine
