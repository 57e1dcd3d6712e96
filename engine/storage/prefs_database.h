#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/storage/pref_value.h"
#include "engine/storage/prefs_changes.h"

struct sqlite3;

namespace engine {

// The SQLite file under the progress store (WAL, full sync, held exclusively). It checks the file
// as it connects and reads every row once; afterwards it only writes, one transaction per save.
class PrefsDatabase {
 public:
  using Rows = std::map<std::string, PrefValue, std::less<>>;

  // Why a file cannot serve. Damaged: its own bytes are at fault (SQLite finds it malformed or not
  // a database, the integrity check fails, its table is not ours), so waiting will not help and it
  // may be moved aside. Unusable: where it lives or who holds it is at fault (a full disk, I/O
  // errors, read-only files or folders, missing rights, another copy of the game), so it must be
  // left exactly as it is.
  struct Failure {
    bool damaged = false;
    std::string reason;
  };

  enum class Outcome { kWritten, kRefused, kFailed };
  struct WriteResult {
    Outcome outcome = Outcome::kWritten;
    // kRefused: the key ("*" for the wipe) whose value SQLite will not take as it stands; trying
    // again cannot help. kFailed: the disk or the file failed, and a later try may work.
    std::string key;
    std::string reason;
  };

  // An empty path connects to memory. Null with *failure set when the file cannot serve; else
  // *rows holds every stored row.
  static std::unique_ptr<PrefsDatabase> Connect(const std::filesystem::path& file, Rows* rows,
                                                Failure* failure);
  ~PrefsDatabase();
  PrefsDatabase(const PrefsDatabase&) = delete;
  PrefsDatabase& operator=(const PrefsDatabase&) = delete;

  // Writes all the changes in one transaction: they land together or not at all.
  WriteResult Write(const PrefsChanges& changes);
  // The stored value of the key, read again from the file (after a refused write).
  std::optional<PrefValue> Read(std::string_view key);
  // Every stored row, read again from the file; nothing when it cannot be read.
  std::optional<Rows> ReadAll();

 private:
  struct Statements;
  explicit PrefsDatabase(sqlite3* db);

  bool CheckIntegrity(Failure* failure);
  bool Prepare(Failure* failure);
  bool Configure(const std::filesystem::path& file, Failure* failure);
  bool Fail(Failure* failure, int code, std::string_view context);
  WriteResult WriteRows(const PrefsChanges& changes);

  sqlite3* db_ = nullptr;
  std::unique_ptr<Statements> statements_;
};

}  // namespace engine
