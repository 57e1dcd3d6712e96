#include "engine/storage/prefs_database.h"

#include <sqlite3.h>

#include <system_error>

#include "engine/core/debug_log.h"
#include "engine/storage/sqlite_memory.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kIntType = "int";
constexpr std::string_view kFloatType = "float";
constexpr std::string_view kTextType = "text";

// Checkpoint every 16 pages and cut the log back to 64 KiB after each one, so the store works in
// well under a few hundred kilobytes of free space (SQLite's default lets the log reach 4 MB).
constexpr const char* kWalSettings =
    "PRAGMA wal_autocheckpoint=16; PRAGMA journal_size_limit=65536";
// A held lock keeps the rollback journal between commits with its header zeroed (no longer a
// journal to roll back); cut back to nothing, it takes no room.
constexpr const char* kRollbackSettings = "PRAGMA journal_size_limit=0";

struct StatementDeleter {
  void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

// Resets the statement when the step is done, so the next use starts clean.
class Step {
 public:
  explicit Step(sqlite3_stmt* statement) : statement_(statement) {}
  ~Step() {
    sqlite3_reset(statement_);
    sqlite3_clear_bindings(statement_);
  }
  Step(const Step&) = delete;
  Step& operator=(const Step&) = delete;

  Step& Bind(int index, std::string_view text) {
    // An empty view may carry a null pointer, which SQLite would store as NULL.
    sqlite3_bind_text(statement_, index, text.empty() ? "" : text.data(),
                      static_cast<int>(text.size()), SQLITE_STATIC);
    return *this;
  }
  Step& Bind(int index, int64_t value) {
    sqlite3_bind_int64(statement_, index, value);
    return *this;
  }
  Step& Bind(int index, double value) {
    sqlite3_bind_double(statement_, index, value);
    return *this;
  }
  int Run() { return sqlite3_step(statement_); }

 private:
  sqlite3_stmt* statement_;
};

std::string ColumnText(sqlite3_stmt* statement, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
  return text ? std::string(text, sqlite3_column_bytes(statement, column)) : std::string();
}

PrefValue ColumnValue(sqlite3_stmt* row, int typeColumn) {
  const std::string type = ColumnText(row, typeColumn);
  if (type == kIntType) return static_cast<int64_t>(sqlite3_column_int64(row, typeColumn + 1));
  if (type == kFloatType) return sqlite3_column_double(row, typeColumn + 1);
  if (type == kTextType) return ColumnText(row, typeColumn + 1);
  return std::monostate{};
}

int Execute(sqlite3* db, const char* sql) {
  return sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
}

// The operating system's own reason helps most when the disk or the rights are at fault.
bool HasSystemReason(int code) {
  const int primary = code & 0xff;
  return primary == SQLITE_IOERR || primary == SQLITE_CANTOPEN || primary == SQLITE_FULL ||
         primary == SQLITE_READONLY || primary == SQLITE_PERM;
}

std::string Describe(sqlite3* db, int code) {
  std::string text = db ? sqlite3_errmsg(db) : sqlite3_errstr(code);
  const int systemError = db ? sqlite3_system_errno(db) : 0;
  if ((code & 0xff) == SQLITE_BUSY) {
    text += ": another copy of the game may be using it";
  } else if (code == SQLITE_READONLY_DIRECTORY) {
    text += ": its folder is read-only";
  } else if (systemError != 0 && HasSystemReason(code)) {
    text += ": " + std::generic_category().message(systemError);
  }
  return text + " (code " + std::to_string(code) + ")";
}

// Only these say the file's bytes are at fault; every other code is about the place or the
// moment, and must never get a sound file moved aside.
bool BlamesTheFile(int code) {
  const int primary = code & 0xff;
  return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

// A value SQLite will never take as it stands, however often it is tried.
bool RefusesTheRow(int code) {
  const int primary = code & 0xff;
  return primary == SQLITE_CONSTRAINT || primary == SQLITE_TOOBIG || primary == SQLITE_MISMATCH;
}

std::string PragmaText(sqlite3* db, const char* sql, int* code) {
  sqlite3_stmt* raw = nullptr;
  *code = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
  Statement statement(raw);
  if (*code != SQLITE_OK) return {};
  *code = sqlite3_step(raw);
  if (*code != SQLITE_ROW) return {};
  *code = SQLITE_OK;
  return ColumnText(raw, 0);
}

}  // namespace

// Prepared once: SQLite parses a statement into fresh memory each time it is prepared, and a
// save would otherwise do that for its transaction's every step.
struct PrefsDatabase::Statements {
  Statement all;
  Statement set;
  Statement deleteKey;
  Statement deleteAll;
  Statement begin;
  Statement commit;
  Statement rollback;
  Statement savepoint;
  Statement release;
  Statement rollbackToSavepoint;
};

PrefsDatabase::PrefsDatabase(sqlite3* db) : db_(db) {}

PrefsDatabase::~PrefsDatabase() {
  statements_.reset();
  sqlite3_close_v2(db_);
}

std::unique_ptr<PrefsDatabase> PrefsDatabase::Connect(const fs::path& file, bool durable,
                                                      Rows* rows, Failure* failure,
                                                      bool writeAheadLog) {
  SqliteMemory::Install();
  const bool inMemory = file.empty();
  sqlite3* db = nullptr;
  const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
  const int opened = sqlite3_open_v2(inMemory ? ":memory:" : file.c_str(), &db, flags, nullptr);
  // The handle exists even when opening failed; from here it is closed with the database.
  std::unique_ptr<PrefsDatabase> database(new PrefsDatabase(db));
  if (opened != SQLITE_OK) {
    failure->damaged = BlamesTheFile(opened);
    failure->reason = Describe(db, opened);
    return nullptr;
  }
  sqlite3_extended_result_codes(db, 1);
  if (!inMemory) {
    // Until the file has proved sound nothing may write to it: a damaged file is moved aside
    // exactly as it was found, so no checkpoint on close and no switch of journal yet.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    // Set before the first read, so the log's index lives in memory rather than in a -shm file
    // that would have to grow on disk. One game owns its progress: holding the lock keeps a
    // second copy of the game from writing the same file.
    if (Execute(db, "PRAGMA locking_mode=EXCLUSIVE") != SQLITE_OK) {
      database->Fail(failure, sqlite3_extended_errcode(db), "");
      return nullptr;
    }
    if (sqlite3_db_readonly(db, "main") == 1) {
      failure->reason = "it can only be read (the file or its folder is read-only)";
      return nullptr;
    }
    if (!database->CheckIntegrity(failure)) return nullptr;
  }
  if (!database->Prepare(failure)) return nullptr;
  std::optional<Rows> stored = database->ReadAll();
  if (!stored) {
    database->Fail(failure, sqlite3_extended_errcode(db), "its rows cannot be read: ");
    return nullptr;
  }
  if (!inMemory) {
    if (!database->Configure(file, durable, writeAheadLog, failure)) return nullptr;
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  }
  *rows = std::move(*stored);
  return database;
}

bool PrefsDatabase::Fail(Failure* failure, int code, std::string_view context) {
  failure->damaged = BlamesTheFile(code);
  failure->reason = std::string(context) + Describe(db_, code);
  return false;
}

bool PrefsDatabase::CheckIntegrity(Failure* failure) {
  int code = SQLITE_OK;
  // The first read of the file happens here, so a file that is not a database shows up now.
  const std::string integrity = PragmaText(db_, "PRAGMA integrity_check", &code);
  if (code != SQLITE_OK) {
    const int error = sqlite3_extended_errcode(db_);
    Fail(failure, error, "");
    // A plain SQL error on the first read is the file's own header or schema that SQLite cannot
    // take (an unknown schema format, a schema that does not parse): no wait will mend it.
    failure->damaged = failure->damaged || (error & 0xff) == SQLITE_ERROR;
    return false;
  }
  if (integrity != "ok") {
    failure->damaged = true;
    failure->reason = "the integrity check says: " + integrity;
    return false;
  }
  return true;
}

bool PrefsDatabase::Prepare(Failure* failure) {
  const char* schema =
      "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value)";
  if (Execute(db_, schema) != SQLITE_OK) {
    return Fail(failure, sqlite3_extended_errcode(db_), "its table cannot be made: ");
  }
  auto statements = std::make_unique<Statements>();
  int code = SQLITE_OK;
  auto prepare = [&](Statement& statement, const char* sql) {
    if (code != SQLITE_OK) return;
    sqlite3_stmt* raw = nullptr;
    code = sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
    statement.reset(raw);
  };
  prepare(statements->all, "SELECT key, type, value FROM prefs");
  prepare(statements->set,
          "INSERT INTO prefs (key, type, value) VALUES (?1, ?2, ?3) "
          "ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value");
  prepare(statements->deleteKey, "DELETE FROM prefs WHERE key = ?1");
  prepare(statements->deleteAll, "DELETE FROM prefs");
  prepare(statements->begin, "BEGIN IMMEDIATE");
  prepare(statements->commit, "COMMIT");
  prepare(statements->rollback, "ROLLBACK");
  prepare(statements->savepoint, "SAVEPOINT unit");
  prepare(statements->release, "RELEASE unit");
  prepare(statements->rollbackToSavepoint, "ROLLBACK TO unit");
  if (code != SQLITE_OK) {
    Fail(failure, sqlite3_extended_errcode(db_), "its table is unusable: ");
    // A plain SQL error here means the table exists with other columns: not a progress store.
    failure->damaged = failure->damaged || (code & 0xff) == SQLITE_ERROR;
    return false;
  }
  statements_ = std::move(statements);
  return true;
}

bool PrefsDatabase::Configure(const fs::path& file, bool durable, bool writeAheadLog,
                              Failure* failure) {
  int code = SQLITE_OK;
  const std::string wanted = writeAheadLog ? "wal" : "delete";
  const std::string mode = PragmaText(
      db_, writeAheadLog ? "PRAGMA journal_mode=WAL" : "PRAGMA journal_mode=DELETE", &code);
  if (code == SQLITE_OK) {
    code = Execute(db_, durable ? "PRAGMA synchronous=FULL" : "PRAGMA synchronous=OFF");
  }
  if (code == SQLITE_OK) code = Execute(db_, writeAheadLog ? kWalSettings : kRollbackSettings);
  // Takes the exclusive lock now rather than at the first save.
  if (code == SQLITE_OK) code = Execute(db_, "BEGIN IMMEDIATE; COMMIT");
  if (code != SQLITE_OK) return Fail(failure, sqlite3_extended_errcode(db_), "");
  if (mode != wanted) {
    DebugLog::Log("the progress store " + file.string() + " runs in journal mode " + mode +
                  " rather than " + wanted + "; each save still lands whole");
  }
  return true;
}

std::optional<PrefsDatabase::Rows> PrefsDatabase::ReadAll() {
  Step step(statements_->all.get());
  Rows rows;
  int code = SQLITE_ROW;
  while ((code = step.Run()) == SQLITE_ROW) {
    rows.insert_or_assign(ColumnText(statements_->all.get(), 0),
                          ColumnValue(statements_->all.get(), 1));
  }
  if (code != SQLITE_DONE) return std::nullopt;
  return rows;
}

struct PrefsDatabase::RowsResult {
  enum class Outcome { kWritten, kRefused, kFailed };
  Outcome outcome = Outcome::kWritten;
  // kRefused: the refused row (the wipe, or the key's) and why.
  bool wipe = false;
  std::string key;
  std::string reason;
};

PrefsDatabase::WriteResult PrefsDatabase::Write(std::vector<PrefsChanges>& units,
                                                std::vector<Refusal>* refused) {
  std::erase_if(units, [](const PrefsChanges& unit) { return unit.empty(); });
  if (units.empty()) return {};
  auto failed = [&](std::string reason) {
    // SQLite rolls back by itself after some errors; a second ROLLBACK would only fail.
    if (!sqlite3_get_autocommit(db_)) Run(statements_->rollback.get());
    return WriteResult{Outcome::kFailed, std::move(reason)};
  };
  if (std::optional<std::string> failure = Run(statements_->begin.get())) return failed(*failure);
  for (PrefsChanges& unit : units) {
    if (std::optional<std::string> failure = WriteUnit(unit, refused)) return failed(*failure);
  }
  std::erase_if(units, [](const PrefsChanges& unit) { return unit.empty(); });
  if (std::optional<std::string> failure = Run(statements_->commit.get())) {
    return failed(*failure);
  }
  return {};
}

std::optional<std::string> PrefsDatabase::Run(sqlite3_stmt* statement) {
  Step step(statement);
  const int code = step.Run();
  if (code == SQLITE_DONE) return std::nullopt;
  // Read while the statement still holds its error.
  return Describe(db_, code);
}

std::optional<std::string> PrefsDatabase::WriteUnit(PrefsChanges& unit,
                                                    std::vector<Refusal>* refused) {
  // Each refusal takes a row or the whole unit out, so this ends.
  while (!unit.empty()) {
    if (std::optional<std::string> failure = Run(statements_->savepoint.get())) return failure;
    const RowsResult result = WriteRows(unit);
    if (result.outcome == RowsResult::Outcome::kFailed) return result.reason;
    if (result.outcome == RowsResult::Outcome::kWritten) {
      Run(statements_->release.get());
      return std::nullopt;
    }
    // Only this unit's rows go; what the units before it wrote stays in the transaction.
    if (std::optional<std::string> failure = Run(statements_->rollbackToSavepoint.get())) {
      return failure;
    }
    if (std::optional<std::string> failure = Run(statements_->release.get())) return failure;
    refused->push_back(
        {result.wipe, result.key, result.reason, unit.whole, unit.whole ? unit.size() - 1 : 0});
    if (unit.whole) {
      unit = {};
    } else if (result.wipe) {
      unit.wipe = false;
    } else {
      unit.Drop(result.key);
    }
  }
  return std::nullopt;
}

PrefsDatabase::RowsResult PrefsDatabase::WriteRows(const PrefsChanges& changes) {
  // The reason is read while the statement still holds its error.
  auto run = [&](Step& step, bool wipe, std::string_view key) -> std::optional<RowsResult> {
    const int code = step.Run();
    if (code == SQLITE_DONE) return std::nullopt;
    return RowsResult{
        RefusesTheRow(code) ? RowsResult::Outcome::kRefused : RowsResult::Outcome::kFailed, wipe,
        std::string(key), Describe(db_, code)};
  };
  if (changes.wipe) {
    Step step(statements_->deleteAll.get());
    if (auto failed = run(step, true, {})) return *failed;
  }
  for (const auto& [key, value] : changes.rows) {
    Step step(value ? statements_->set.get() : statements_->deleteKey.get());
    step.Bind(1, key);
    if (value) {
      if (const auto* number = std::get_if<int64_t>(&*value)) {
        step.Bind(2, kIntType).Bind(3, *number);
      } else if (const auto* real = std::get_if<double>(&*value)) {
        step.Bind(2, kFloatType).Bind(3, *real);
      } else if (const auto* text = std::get_if<std::string>(&*value)) {
        step.Bind(2, kTextType).Bind(3, std::string_view(*text));
      } else {
        continue;  // a row of an unknown type is only ever read, never written
      }
    }
    if (auto failed = run(step, false, key)) return *failed;
    // A row is always inserted or updated; none changed means the file's own rule (a trigger
    // that ignores it) dropped the value while reporting success.
    if (value && sqlite3_changes(db_) == 0) {
      return RowsResult{RowsResult::Outcome::kRefused, false, std::string(key),
                        "the store took the write but did not keep it (a rule of the file's own, "
                        "such as a trigger, ignores it)"};
    }
  }
  return {};
}

}  // namespace engine
