#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/storage/pref_value.h"
#include "engine/storage/prefs_changes.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// The SQLite file under the progress store (WAL or a rollback journal, held exclusively). It checks
// the file as it connects and reads every row once; afterwards it only writes, one transaction per
// save. It is used by one thread at a time: the one that connects, then the store's writer.
class PrefsDatabase {
 public:
  using Rows = PrefRows;

  // Why a file cannot serve. Damaged: its own bytes are at fault (SQLite finds it malformed or not
  // a database, the integrity check fails, its table is not ours), so waiting will not help and it
  // may be moved aside. Unusable: where it lives or who holds it is at fault (a full disk, I/O
  // errors, read-only files or folders, missing rights, another copy of the game), so it must be
  // left exactly as it is.
  struct Failure {
    bool damaged = false;
    std::string reason;
  };

  enum class Outcome { kWritten, kFailed };
  struct WriteResult {
    Outcome outcome = Outcome::kWritten;
    // kFailed: the disk or the file failed, and a later try may work.
    std::string reason;
  };

  // A row SQLite will not take as it stands (a rule of the file's table); trying again cannot
  // help.
  struct Refusal {
    // The refused row: the wipe (DeleteAll), or the key's.
    bool wipe = false;
    std::string key;
    std::string reason;
    // The row was one of a purchase, which therefore went without all its rows.
    bool whole = false;
    // How many other changes went with it.
    size_t others = 0;
  };

  // An empty path connects to memory. Null with *failure set when the file cannot serve; else
  // *rows holds every stored row. Without the write-ahead log, a rollback journal.
  static std::unique_ptr<PrefsDatabase> Connect(const std::filesystem::path& file, bool durable,
                                                Rows* rows, Failure* failure,
                                                bool writeAheadLog = true);
  ~PrefsDatabase();
  PrefsDatabase(const PrefsDatabase&) = delete;
  PrefsDatabase& operator=(const PrefsDatabase&) = delete;

  // Writes the units in order in one transaction: they land together or not at all. A row SQLite
  // refuses outright is taken out of its unit (a whole unit is emptied) and named in `refused`,
  // and the rest is written without it. Units left empty are removed.
  WriteResult Write(std::vector<PrefsChanges>& units, std::vector<Refusal>* refused);
  // Every stored row, read again from the file (after a refusal); nothing when it cannot be read.
  std::optional<Rows> ReadAll();

 private:
  struct Statements;
  explicit PrefsDatabase(sqlite3* db);

  bool CheckIntegrity(Failure* failure);
  bool Prepare(Failure* failure);
  bool Configure(const std::filesystem::path& file, bool durable, bool writeAheadLog,
                 Failure* failure);
  bool Fail(Failure* failure, int code, std::string_view context);
  // Steps one of the statements that begin, end or mark a transaction: nothing when it ran, else
  // why not.
  std::optional<std::string> Run(sqlite3_stmt* statement);
  // Nothing when the unit was written or emptied by refusals; else why the transaction failed.
  std::optional<std::string> WriteUnit(PrefsChanges& unit, std::vector<Refusal>* refused);
  struct RowsResult;
  RowsResult WriteRows(const PrefsChanges& changes);

  sqlite3* db_ = nullptr;
  std::unique_ptr<Statements> statements_;
};

}  // namespace engine
