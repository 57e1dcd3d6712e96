#include "engine/storage/player_prefs.h"

#include <sqlite3.h>

#include <cmath>
#include <limits>
#include <system_error>

#include "engine/core/check.h"
#include "engine/core/debug_log.h"
#include "engine/storage/move_aside.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kIntType = "int";
constexpr std::string_view kFloatType = "float";
constexpr std::string_view kTextType = "text";

struct StatementDeleter {
  void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

// Resets the statement when the step is done, so the next use starts clean and read locks end.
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
  sqlite3_stmt* get() const { return statement_; }

 private:
  sqlite3_stmt* statement_;
};

std::string ColumnText(sqlite3_stmt* statement, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
  return text ? std::string(text, sqlite3_column_bytes(statement, column)) : std::string();
}

std::string Where(const PlayerPrefs& prefs) {
  return prefs.file().empty() ? std::string("the in-memory progress store") : prefs.file().string();
}

int Execute(sqlite3* db, const char* sql) {
  return sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
}

std::string Describe(sqlite3* db) {
  return std::string(sqlite3_errmsg(db)) + " (code " +
         std::to_string(sqlite3_extended_errcode(db)) + ")";
}

// Busy or out of memory says nothing about the file, so such a failure never moves it aside.
bool SaysNothingAboutTheFile(int code) {
  const int primary = code & 0xff;
  return primary == SQLITE_BUSY || primary == SQLITE_LOCKED || primary == SQLITE_NOMEM;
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

// The value of the key when it is stored with that type.
template <class Read>
auto ReadTyped(const PlayerPrefs& prefs, sqlite3* db, sqlite3_stmt* get, std::string_view key,
               std::string_view type, Read read) -> std::optional<decltype(read(get))> {
  Step step(get);
  step.Bind(1, key);
  const int code = step.Run();
  if (code == SQLITE_DONE) return std::nullopt;
  if (code != SQLITE_ROW) {
    DebugLog::Log("cannot read the key '" + std::string(key) + "' from " + Where(prefs) + ": " +
                  Describe(db));
    return std::nullopt;
  }
  const auto* storedType = reinterpret_cast<const char*>(sqlite3_column_text(get, 0));
  if (!storedType || type != std::string_view(storedType, sqlite3_column_bytes(get, 0))) {
    return std::nullopt;
  }
  return read(get);
}

template <class Value>
int Upsert(sqlite3_stmt* set, std::string_view key, std::string_view type, Value value) {
  Step step(set);
  step.Bind(1, key).Bind(2, type).Bind(3, value);
  return step.Run();
}

}  // namespace

struct PlayerPrefs::Statements {
  Statement get;
  Statement has;
  Statement set;
  Statement deleteKey;
  Statement deleteAll;
};

// Why a file could not serve as the store, and whether the file itself is to blame.
struct PlayerPrefs::Failure {
  std::string reason;
  bool fileIsDamaged = false;
};

PlayerPrefs::PlayerPrefs(sqlite3* db, fs::path file) : db_(db), file_(std::move(file)) {}

PlayerPrefs::~PlayerPrefs() {
  Check(transactionDepth_ == 0, "the progress store was closed inside a transaction");
  statements_.reset();
  sqlite3_close_v2(db_);
}

std::unique_ptr<PlayerPrefs> PlayerPrefs::Connect(const fs::path& file, Failure* failure) {
  const bool inMemory = file.empty();
  sqlite3* db = nullptr;
  const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
  const int opened = sqlite3_open_v2(inMemory ? ":memory:" : file.c_str(), &db, flags, nullptr);
  // The handle exists even when opening failed; the store owns it from here and closes it.
  std::unique_ptr<PlayerPrefs> prefs(new PlayerPrefs(db, file));
  if (opened != SQLITE_OK) {
    failure->reason = db ? Describe(db) : "out of memory";
    failure->fileIsDamaged = !SaysNothingAboutTheFile(opened);
    return nullptr;
  }
  sqlite3_extended_result_codes(db, 1);
  if (inMemory) return prefs->Prepare(failure) ? std::move(prefs) : nullptr;
  // Until the file has proved sound nothing may write to it: a damaged file is moved aside
  // exactly as it was found, so no checkpoint on close and no switch of journal yet.
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  if (!prefs->CheckIntegrity(failure) || !prefs->Prepare(failure) || !prefs->Configure(failure)) {
    return nullptr;
  }
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  return prefs;
}

bool PlayerPrefs::CheckIntegrity(Failure* failure) {
  int code = SQLITE_OK;
  // The first read of the file happens here, so a file that is not a database shows up now.
  const std::string integrity = PragmaText(db_, "PRAGMA integrity_check", &code);
  if (code != SQLITE_OK) {
    failure->reason = Describe(db_);
    failure->fileIsDamaged = !SaysNothingAboutTheFile(code);
    return false;
  }
  if (integrity != "ok") {
    failure->reason = "the integrity check says: " + integrity;
    failure->fileIsDamaged = true;
    return false;
  }
  return true;
}

bool PlayerPrefs::Configure(Failure* failure) {
  int code = SQLITE_OK;
  const std::string mode = PragmaText(db_, "PRAGMA journal_mode=WAL", &code);
  if (code == SQLITE_OK) code = Execute(db_, "PRAGMA synchronous=FULL");
  // One game owns its progress: holding the lock from here on keeps a second copy of the game
  // from writing the same file, and spares every read its file-lock calls.
  if (code == SQLITE_OK) code = Execute(db_, "PRAGMA locking_mode=EXCLUSIVE");
  if (code == SQLITE_OK) code = Execute(db_, "BEGIN IMMEDIATE; COMMIT");
  if (code != SQLITE_OK) {
    failure->reason = Describe(db_);
    failure->fileIsDamaged = !SaysNothingAboutTheFile(code);
    return false;
  }
  if (mode != "wal") {
    DebugLog::Log("the progress store " + file_.string() + " runs without a write-ahead log (" +
                  mode + "); writes stay durable");
  }
  return true;
}

bool PlayerPrefs::Prepare(Failure* failure) {
  const char* schema =
      "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value)";
  int code = Execute(db_, schema);
  auto statements = std::make_unique<Statements>();
  auto prepare = [&](Statement& statement, const char* sql) {
    if (code != SQLITE_OK) return;
    sqlite3_stmt* raw = nullptr;
    code = sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
    statement.reset(raw);
  };
  prepare(statements->get, "SELECT type, value FROM prefs WHERE key = ?1");
  prepare(statements->has, "SELECT 1 FROM prefs WHERE key = ?1");
  prepare(statements->set,
          "INSERT INTO prefs (key, type, value) VALUES (?1, ?2, ?3) "
          "ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value");
  prepare(statements->deleteKey, "DELETE FROM prefs WHERE key = ?1");
  prepare(statements->deleteAll, "DELETE FROM prefs");
  if (code != SQLITE_OK) {
    failure->reason = "its table is unusable: " + Describe(db_);
    failure->fileIsDamaged = !SaysNothingAboutTheFile(code);
    return false;
  }
  statements_ = std::move(statements);
  return true;
}

std::unique_ptr<PlayerPrefs> PlayerPrefs::Open(const fs::path& file) {
  if (file.empty()) {
    DebugLog::Log("the progress store needs a file name");
    return nullptr;
  }
  std::error_code folderError;
  if (file.has_parent_path()) fs::create_directories(file.parent_path(), folderError);
  if (folderError) {
    DebugLog::Log("cannot create the folder of the progress store " + file.string() + ": " +
                  folderError.message());
    return nullptr;
  }
  Failure failure;
  if (auto prefs = Connect(file, &failure)) return prefs;

  std::error_code ignored;
  const bool fileExists = fs::exists(fs::symlink_status(file, ignored));
  if (!failure.fileIsDamaged || !fileExists) {
    DebugLog::Log("cannot open the progress store " + file.string() + ": " + failure.reason);
    return nullptr;
  }
  std::string moveError;
  const auto movedTo = MoveAside(file, std::chrono::system_clock::now(), &moveError);
  if (!movedTo) {
    DebugLog::Log("the progress store " + file.string() + " is damaged (" + failure.reason +
                  ") and could not be moved aside, so it is left as it is: " + moveError);
    return nullptr;
  }
  DebugLog::Log("the progress store " + file.string() + " is damaged (" + failure.reason +
                "); it was moved aside as " + movedTo->string() + " and a fresh store was made");
  Failure fresh;
  auto prefs = Connect(file, &fresh);
  if (!prefs) {
    DebugLog::Log("cannot make a fresh progress store " + file.string() + ": " + fresh.reason);
    return nullptr;
  }
  prefs->movedAside_ = *movedTo;
  return prefs;
}

std::unique_ptr<PlayerPrefs> PlayerPrefs::OpenInMemory() {
  Failure failure;
  auto prefs = Connect({}, &failure);
  Check(prefs != nullptr, "cannot make an in-memory progress store: " + failure.reason);
  return prefs;
}

int32_t PlayerPrefs::GetInt(std::string_view key, int32_t fallback) const {
  const auto value = ReadTyped(
      *this, db_, statements_->get.get(), key, kIntType,
      [](sqlite3_stmt* row) { return static_cast<int64_t>(sqlite3_column_int64(row, 1)); });
  if (!value || *value < std::numeric_limits<int32_t>::min() ||
      *value > std::numeric_limits<int32_t>::max()) {
    return fallback;
  }
  return static_cast<int32_t>(*value);
}

float PlayerPrefs::GetFloat(std::string_view key, float fallback) const {
  const auto value = ReadTyped(*this, db_, statements_->get.get(), key, kFloatType,
                               [](sqlite3_stmt* row) { return sqlite3_column_double(row, 1); });
  return value ? static_cast<float>(*value) : fallback;
}

std::string PlayerPrefs::GetString(std::string_view key, std::string_view fallback) const {
  auto value = ReadTyped(*this, db_, statements_->get.get(), key, kTextType,
                         [](sqlite3_stmt* row) { return ColumnText(row, 1); });
  return value ? std::move(*value) : std::string(fallback);
}

bool PlayerPrefs::HasKey(std::string_view key) const {
  Step step(statements_->has.get());
  step.Bind(1, key);
  const int code = step.Run();
  if (code != SQLITE_ROW && code != SQLITE_DONE) {
    DebugLog::Log("cannot look up the key '" + std::string(key) + "' in " + where() + ": " +
                  Describe(db_));
  }
  return code == SQLITE_ROW;
}

void PlayerPrefs::SetInt(std::string_view key, int32_t value) {
  if (WriteRefused("save", key)) return;
  Finish(Upsert(statements_->set.get(), key, kIntType, static_cast<int64_t>(value)), "save", key);
}

void PlayerPrefs::SetFloat(std::string_view key, float value) {
  if (std::isnan(value)) {
    // SQLite would store it as NULL, so it could never be read back.
    DebugLog::Log("the key '" + std::string(key) + "' cannot hold NaN; it keeps its value");
    return;
  }
  if (WriteRefused("save", key)) return;
  Finish(Upsert(statements_->set.get(), key, kFloatType, static_cast<double>(value)), "save", key);
}

void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
  if (WriteRefused("save", key)) return;
  Finish(Upsert(statements_->set.get(), key, kTextType, value), "save", key);
}

void PlayerPrefs::DeleteKey(std::string_view key) {
  if (WriteRefused("delete", key)) return;
  Step step(statements_->deleteKey.get());
  step.Bind(1, key);
  Finish(step.Run(), "delete", key);
}

void PlayerPrefs::DeleteAll() {
  if (WriteRefused("delete", "*")) return;
  Step step(statements_->deleteAll.get());
  Finish(step.Run(), "delete", "*");
}

bool PlayerPrefs::WriteRefused(const char* action, std::string_view key) {
  // Once a transaction failed SQLite may have rolled it back already; a further write would
  // then land on its own, outside the group.
  if (transactionDepth_ == 0 || !transactionFailed_) return false;
  DebugLog::Log("cannot " + std::string(action) + " the key '" + std::string(key) + "' in " +
                where() + ": its transaction has already failed");
  return true;
}

void PlayerPrefs::Finish(int code, const char* action, std::string_view key) {
  if (code == SQLITE_DONE) return;
  DebugLog::Log("cannot " + std::string(action) + " the key '" + std::string(key) + "' in " +
                where() + ": " + Describe(db_));
  if (transactionDepth_ > 0) transactionFailed_ = true;
}

std::string PlayerPrefs::where() const {
  return Where(*this);
}

bool PlayerPrefs::BeginTransaction() {
  if (transactionDepth_++ > 0) return true;
  transactionFailed_ = Execute(db_, "BEGIN IMMEDIATE") != SQLITE_OK;
  if (transactionFailed_) {
    DebugLog::Log("cannot begin a transaction in " + where() + ": " + Describe(db_));
  }
  return !transactionFailed_;
}

bool PlayerPrefs::CommitTransaction() {
  if (transactionFailed_) {
    RollbackTransaction();
    return false;
  }
  if (Execute(db_, "COMMIT") == SQLITE_OK) return true;
  DebugLog::Log("cannot commit a transaction in " + where() + ": " + Describe(db_));
  RollbackTransaction();
  return false;
}

void PlayerPrefs::RollbackTransaction() {
  // SQLite rolls back by itself after some errors; a second ROLLBACK would only fail.
  if (!sqlite3_get_autocommit(db_) && Execute(db_, "ROLLBACK") != SQLITE_OK) {
    DebugLog::Log("cannot roll back a transaction in " + where() + ": " + Describe(db_));
  }
}

PrefsTransaction::PrefsTransaction(PlayerPrefs& prefs)
    : prefs_(prefs), outermost_(prefs.transactionDepth_ == 0) {
  prefs_.BeginTransaction();
}

PrefsTransaction::~PrefsTransaction() {
  if (!committed_) {
    // An inner group abandoned halfway leaves the whole purchase incomplete.
    if (outermost_) {
      prefs_.RollbackTransaction();
    } else {
      prefs_.transactionFailed_ = true;
    }
  }
  --prefs_.transactionDepth_;
}

bool PrefsTransaction::Commit() {
  if (committed_) {
    DebugLog::Log("a transaction of " + prefs_.where() + " was committed twice");
    return false;
  }
  if (!outermost_) {
    committed_ = true;
    return !prefs_.transactionFailed_;
  }
  if (prefs_.transactionDepth_ > 1) {
    DebugLog::Log("a transaction of " + prefs_.where() +
                  " cannot commit while an inner one is open");
    return false;
  }
  committed_ = true;
  return prefs_.CommitTransaction();
}

}  // namespace engine
