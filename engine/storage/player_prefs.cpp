/*
 * Serves reads from an in-memory map and queues changes for a writer that saves them to SQLite. A
 * setter goes through Write, which updates rows_ at once and records the change in the last plain
 * unit of frame_; while a transaction collects, the change goes to pending_ and reaches both at
 * the outermost commit. EndFrame passes the units to the writer and reads its mail, which can set
 * or clear the failure state or replace rows_. Opening decides first whether a file is usable,
 * left alone, or moved aside and replaced.
 */
#include "engine/storage/player_prefs.h"

#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cmath>
#include <limits>
#include <system_error>

#include "engine/core/check.h"
#include "engine/core/debug_log.h"
#include "engine/storage/move_aside.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Looks at the link itself, so a dangling symlink counts as existing. A path that cannot be
// examined counts as absent.
bool Exists(const fs::path& path) {
  std::error_code ignored;
  return fs::exists(fs::symlink_status(path, ignored));
}

// SQLite makes an empty file as it opens; when the store could not be made there, that file and
// its journals hold nothing of the player's and would only pass for a store next time.
void RemoveWhatOpeningMade(const fs::path& file) {
  std::error_code failure;
  // Anything with content stays: a file of even one byte, or one whose size cannot be read, ends
  // the cleanup before its companions are looked at.
  if (!fs::is_regular_file(file, failure) || fs::file_size(file, failure) != 0 || failure) return;
  fs::remove(file, failure);
  for (const char* suffix : {"-journal", "-wal", "-shm"}) {
    const fs::path companion = file.string() + suffix;
    if (fs::is_regular_file(companion, failure) && fs::file_size(companion, failure) == 0) {
      fs::remove(companion, failure);
    }
  }
}

// SQLite names the step that failed, not the file: a folder that takes no new file (immutable,
// on a read-only mount) reads "No such file or directory", a -wal that cannot be written "attempt
// to write a readonly database". The first of them that refuses writes, with the system's reason.
std::string WhatRefusesWrites(const fs::path& file) {
  // A bare name such as "prefs.db" has no parent path, so the current folder is tested instead.
  const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
  if (access(folder.c_str(), W_OK) != 0) {
    return "its folder " + folder.string() +
           " cannot be written: " + std::generic_category().message(errno);
  }
  for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
    const fs::path companion = file.string() + suffix;
    // An absent companion is skipped, since access() would fail for it too and the message would
    // blame a file that was never there.
    if (Exists(companion) && access(companion.c_str(), W_OK) != 0) {
      return companion.string() + " cannot be written: " + std::generic_category().message(errno);
    }
  }
  // Empty tells TryOpen to fall back on the reason the database gave.
  return {};
}

PrefsOpenResult Unusable(std::string message) {
  return {PrefsOpenResult::Outcome::kUnusable, nullptr, std::move(message)};
}

}  // namespace

// writer_ is the last member declared, so it is built after the others and destroyed before them.
PlayerPrefs::PlayerPrefs(std::unique_ptr<PrefsDatabase> database, PrefRows rows, fs::path file,
                         const PrefsOptions& options)
    : rows_(std::move(rows)),
      file_(std::move(file)),
      writer_(std::make_unique<PrefsWriter>(std::move(database), options.retryAfter,
                                            options.writerThread, options.afterCommit)) {}

std::unique_ptr<PlayerPrefs> PlayerPrefs::Make(std::unique_ptr<PrefsDatabase> database,
                                               PrefRows rows, const fs::path& file,
                                               const PrefsOptions& options) {
  return std::unique_ptr<PlayerPrefs>(
      new PlayerPrefs(std::move(database), std::move(rows), file, options));
}

// A PrefsTransaction holds a reference to this store and lowers its depth on destruction, so none
// may outlive it. Flush also refreshes saveFailure_, which the message quotes.
PlayerPrefs::~PlayerPrefs() {
  Check(transactionDepth_ == 0, "the progress store was closed inside a transaction");
  if (!Flush()) {
    DebugLog::Log("the progress store " + where() + " closes with " +
                  std::to_string(writer_->unsavedChanges()) +
                  " unsaved change(s), which are lost: " + saveFailure_);
  }
}

PrefsOpenResult PlayerPrefs::TryOpen(const fs::path& file, PrefsOptions options) {
  if (file.empty()) return Unusable("the progress store needs a file name");
  std::error_code folderError;
  if (file.has_parent_path()) fs::create_directories(file.parent_path(), folderError);
  if (folderError) {
    return Unusable("cannot create the folder of the progress store " + file.string() + ": " +
                    folderError.message());
  }
  // Must be asked before Connect, which can create the file itself. The answer decides whether
  // leftovers may be removed and whether a damaged file is worth moving aside.
  const bool existed = Exists(file);
  PrefRows rows;
  PrefsDatabase::Failure failure;
  if (auto database =
          PrefsDatabase::Connect(file, options.durable, &rows, &failure, options.writeAheadLog)) {
    return {PrefsOpenResult::Outcome::kOpened,
            Make(std::move(database), std::move(rows), file, options),
            {}};
  }
  if (!existed) RemoveWhatOpeningMade(file);
  // Only damage in a file that was there before leads to a replacement. Any other failure, such as
  // a lock, ends here with the file kept in place.
  if (!failure.damaged || !existed) {
    const std::string refuser = WhatRefusesWrites(file);
    return Unusable("cannot use the progress store " + file.string() + ": " +
                    (refuser.empty() ? failure.reason : refuser) + "; it is left as it is");
  }
  std::string moveError;
  const auto movedTo = MoveAside(file, std::chrono::system_clock::now(), &moveError);
  if (!movedTo) {
    return Unusable("the progress store " + file.string() + " is damaged (" + failure.reason +
                    ") and could not be moved aside, so it is left as it is: " + moveError);
  }
  const std::string damaged = "the progress store " + file.string() + " is damaged (" +
                              failure.reason + "); it was moved aside as " + movedTo->string();
  PrefsDatabase::Failure fresh;
  auto database =
      PrefsDatabase::Connect(file, options.durable, &rows, &fresh, options.writeAheadLog);
  if (!database) {
    // The old file has already left this name, so an empty file found here comes from the second
    // Connect.
    RemoveWhatOpeningMade(file);
    return Unusable(damaged + ", but a fresh store cannot be made: " + fresh.reason);
  }
  std::unique_ptr<PlayerPrefs> prefs = Make(std::move(database), std::move(rows), file, options);
  prefs->movedAside_ = *movedTo;
  return {PrefsOpenResult::Outcome::kMovedAside, std::move(prefs),
          damaged + " and a fresh store was made"};
}

// A message does not mean failure: after a damaged file was moved aside there is both a warning
// and a working store.
std::unique_ptr<PlayerPrefs> PlayerPrefs::Open(const fs::path& file, PrefsOptions options) {
  PrefsOpenResult opened = TryOpen(file, options);
  if (!opened.message.empty()) DebugLog::Warn(opened.message);
  return std::move(opened.prefs);
}

std::unique_ptr<PlayerPrefs> PlayerPrefs::OpenInMemory() {
  PrefRows rows;
  PrefsDatabase::Failure failure;
  auto database = PrefsDatabase::Connect({}, false, &rows, &failure);
  Check(database != nullptr, "cannot make an in-memory progress store: " + failure.reason);
  return Make(std::move(database), std::move(rows), {}, {});
}

// A pending entry settles the lookup even when the pointer it holds is null, so rows_ cannot show
// through it. The pointer returned is good only until the store next changes; callers copy from it
// at once. A row holding std::monostate is found, so HasKey is true while the typed getters give
// their fallback.
const PrefValue* PlayerPrefs::Find(std::string_view key) const {
  if (collecting_) {
    if (const auto pending = pending_.Lookup(key)) return *pending;
  }
  const auto found = rows_.find(key);
  return found == rows_.end() ? nullptr : &found->second;
}

// A stored 3000000000 exceeds the int32 maximum of 2147483647 and gives the fallback, rather than
// being wrapped to a wrong number.
int32_t PlayerPrefs::GetInt(std::string_view key, int32_t fallback) const {
  const auto* value = Find(key);
  const auto* number = value ? std::get_if<int64_t>(value) : nullptr;
  if (!number || *number < std::numeric_limits<int32_t>::min() ||
      *number > std::numeric_limits<int32_t>::max()) {
    return fallback;
  }
  return static_cast<int32_t>(*number);
}

// Types are not converted: a key written by SetInt gives the fallback here.
float PlayerPrefs::GetFloat(std::string_view key, float fallback) const {
  const auto* value = Find(key);
  const auto* real = value ? std::get_if<double>(value) : nullptr;
  return real ? static_cast<float>(*real) : fallback;
}

std::string PlayerPrefs::GetString(std::string_view key, std::string_view fallback) const {
  const auto* value = Find(key);
  const auto* text = value ? std::get_if<std::string>(value) : nullptr;
  return text ? *text : std::string(fallback);
}

bool PlayerPrefs::HasKey(std::string_view key) const {
  return Find(key) != nullptr;
}

// 3000000000 comes back as "3000000000" and 1.5 as "1.500000 (a float)". The range test must match
// the one in GetInt, or a value could be refused there and not reported here.
std::optional<std::string> PlayerPrefs::UnreadableInt(std::string_view key) const {
  const PrefValue* value = Find(key);
  if (!value) return std::nullopt;
  if (const auto* number = std::get_if<int64_t>(value)) {
    if (*number >= std::numeric_limits<int32_t>::min() &&
        *number <= std::numeric_limits<int32_t>::max()) {
      return std::nullopt;
    }
    return std::to_string(*number);
  }
  if (const auto* real = std::get_if<double>(value)) return std::to_string(*real) + " (a float)";
  if (const auto* text = std::get_if<std::string>(value)) return "\"" + *text + "\" (a text)";
  return std::string("of a type this store does not know");
}

std::optional<int64_t> PlayerPrefs::GetWideInt(std::string_view key) const {
  const PrefValue* value = Find(key);
  const auto* number = value ? std::get_if<int64_t>(value) : nullptr;
  return number ? std::optional<int64_t>(*number) : std::nullopt;
}

// With "coins.unread" taken, "coins" is copied to "coins.unread-2". For a missing key nothing is
// written, though a free name is still returned. The value is copied before Write runs, as Write
// may change the container Find pointed into.
std::string PlayerPrefs::KeepAside(std::string_view key) {
  const std::string base = std::string(key) + ".unread";
  std::string aside = base;
  for (int counter = 2; HasKey(aside); ++counter) aside = base + "-" + std::to_string(counter);
  if (const PrefValue* value = Find(key)) Write(aside, std::optional<PrefValue>(*value));
  return aside;
}

void PlayerPrefs::SetInt(std::string_view key, int32_t value) {
  Write(key, std::optional<PrefValue>(std::in_place, static_cast<int64_t>(value)));
}

void PlayerPrefs::SetFloat(std::string_view key, float value) {
  if (std::isnan(value)) {
    // SQLite would store it as NULL, so it could never be read back.
    DebugLog::Log("the key '" + std::string(key) + "' cannot hold NaN; it keeps its value");
    return;
  }
  Write(key, std::optional<PrefValue>(std::in_place, static_cast<double>(value)));
}

void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
  Write(key, std::optional<PrefValue>(std::in_place, std::string(value)));
}

// An empty optional is how Write is told to delete; the deletion is queued even when the mirror
// has no such key.
void PlayerPrefs::DeleteKey(std::string_view key) {
  Write(key, std::nullopt);
}

// Inside a transaction the wipe touches only pending_, so a rollback brings every row back. The
// "*" stands for all keys in the log line.
void PlayerPrefs::DeleteAll() {
  if (collecting_) {
    if (TransactionTakes("*")) pending_.Wipe();
    return;
  }
  rows_.clear();
  PlainUnit().Wipe();
}

void PlayerPrefs::Write(std::string_view key, std::optional<PrefValue> value) {
  if (collecting_) {
    if (TransactionTakes(key)) pending_.Put(key, std::move(value), &spare_);
    return;
  }
  PrefsChanges& unit = PlainUnit();
  unit.Put(key, std::move(value), &spare_);
  // The mirror takes the value the unit now holds, so it is built once.
  const std::optional<PrefValue>& kept = unit.rows.find(key)->second;
  const auto found = rows_.find(key);
  if (!kept) {
    if (found != rows_.end()) rows_.erase(found);
  } else if (found != rows_.end()) {
    found->second = *kept;
  } else {
    rows_.emplace(std::string(key), *kept);
  }
}

// The setters return nothing, so a dropped write shows only in this log line and later in Commit
// returning false.
bool PlayerPrefs::TransactionTakes(std::string_view key) const {
  // Once an inner group was abandoned the purchase is void; its later writes must not land.
  if (!transactionFailed_) return true;
  DebugLog::Log("cannot save the key '" + std::string(key) + "' in " + where() +
                ": its transaction has already failed");
  return false;
}

// Writing A and B, committing a purchase, then writing C gives three units in that order. The
// reference is good until frame_ next grows or is handed over.
PrefsChanges& PlayerPrefs::PlainUnit() {
  // Plain writes in a row share a unit; a purchase keeps its own, so it is refused only whole.
  if (frame_.empty() || frame_.back().whole) frame_.emplace_back();
  return frame_.back();
}

void PlayerPrefs::KeepPurchase(PrefsChanges purchase) {
  if (purchase.empty()) return;
  // Applied before the move below empties the local copy; from here on reads see the purchase
  // without pending_.
  purchase.ApplyTo(rows_);
  purchase.whole = true;
  frame_.push_back(std::move(purchase));
}

uint64_t PlayerPrefs::EndFrame() {
  // An idle frame costs no hand-over and repeats the last batch number. A due retry still goes
  // through, because without a writer thread HandOver is what makes the attempt. Writes of an open
  // transaction sit in pending_ and are not part of the batch.
  if (frame_.empty() && !writer_->hasMail() && !writer_->retryDue()) return handedOver_;
  PrefsWriter::Mail mail;
  handedOver_ = writer_->HandOver(frame_, &mail, &spare_);
  ReadMail(std::move(mail));
  return handedOver_;
}

void PlayerPrefs::AwaitDurable(uint64_t batch) {
  writer_->AwaitDurable(batch);
  // Reads the mail that arrived during the wait, and hands over whatever was written since the
  // last frame's end.
  EndFrame();
}

// The first EndFrame gives SaveNow the latest writes; the second collects its outcome, so
// saveFailure() and HasUnsavedChanges() are current on return.
bool PlayerPrefs::Flush() {
  EndFrame();
  const bool saved = writer_->SaveNow();
  EndFrame();
  return saved;
}

void PlayerPrefs::ReadMail(PrefsWriter::Mail mail) {
  // Taken in the order given, so a failure followed by a recovery ends with saveFailure_ empty.
  for (const PrefsWriter::Event& event : mail.events) {
    switch (event.kind) {
      case PrefsWriter::Event::Kind::kSavesFail:
        SavesFail(event.reason);
        break;
      case PrefsWriter::Event::Kind::kSavesWork:
        SavesWork();
        break;
      case PrefsWriter::Event::Kind::kRefused:
        Refused(event.refusal);
        break;
    }
  }
  if (mail.mirror) {
    rows_ = std::move(*mail.mirror);
    // Written since the writer made it; frame_ is empty right after a hand-over.
    for (const PrefsChanges& unit : frame_) unit.ApplyTo(rows_);
  }
  unsaved_ = mail.unsaved;
}

void PlayerPrefs::Refused(const PrefsDatabase::Refusal& refusal) {
  const std::string key = refusal.wipe ? std::string("*") : refusal.key;
  std::string line = "cannot save the key '" + key + "' in " + where() + ": " + refusal.reason;
  if (refusal.whole) {
    line += "; the purchase it was part of is undone with its " + std::to_string(refusal.others) +
            " other change(s)";
  }
  refusedChanges_ += 1 + refusal.others;
  // The sum equals this refusal's own share only the first time. A first refusal with 2 others
  // makes 3, not above 3, and warns; a second with none makes 4, above 1, and is just logged.
  if (refusedChanges_ > 1 + refusal.others) {
    DebugLog::Log(line);
    return;
  }
  // Once on the console: a store that refuses one save usually refuses them all.
  DebugLog::Warn(line + "; later refusals are only logged");
}

void PlayerPrefs::SavesWork() {
  if (saveFailure_.empty()) return;
  saveFailure_.clear();
  // Where the failure was told, so is its end.
  DebugLog::Notice("the progress store " + where() + " takes writes again; all progress is saved");
}

void PlayerPrefs::SavesFail(const std::string& reason) {
  // A non-empty saveFailure_ marks an outage already told, so repeated failures keep the first
  // reason and raise no new notice until SavesWork clears it.
  if (!saveFailure_.empty()) return;
  saveFailure_ = "cannot save to the progress store " + where() + ": " + reason;
  failureNoticePending_ = true;
  DebugLog::Warn(saveFailure_ + "; progress is kept in memory and saved once writes work again");
}

// Kept apart from saveFailure_, so an outage that ended before the game asked is still reported
// once.
bool PlayerPrefs::TakeSaveFailureNotice() {
  const bool notice = failureNoticePending_;
  failureNoticePending_ = false;
  return notice;
}

std::string PlayerPrefs::where() const {
  return file_.empty() ? std::string("the in-memory progress store") : file_.string();
}

// The depth rises for nested calls too and is lowered in ~PrefsTransaction, not by commit or
// rollback. Only the outermost start resets the state, so an inner one cannot clear an earlier
// failure.
void PlayerPrefs::BeginTransaction() {
  if (transactionDepth_++ > 0) return;
  pending_ = {};
  collecting_ = true;
  transactionFailed_ = false;
}

bool PlayerPrefs::CommitTransaction() {
  // Taken out first because RollbackTransaction empties pending_. That call also ends collecting,
  // so writes made after the commit are plain ones even while the PrefsTransaction object is still
  // in scope.
  PrefsChanges changes = std::move(pending_);
  RollbackTransaction();
  if (transactionFailed_) return false;
  KeepPurchase(std::move(changes));
  return true;
}

void PlayerPrefs::RollbackTransaction() {
  pending_ = {};
  collecting_ = false;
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
  // An inner commit saves nothing itself: its writes stay in pending_ until the outermost one
  // commits, and are lost if that one does not.
  if (!outermost_) {
    committed_ = true;
    return !prefs_.transactionFailed_;
  }
  // committed_ stays false here, so the outer transaction may commit again once the inner one has
  // ended; if it does not, its destructor rolls back.
  if (prefs_.transactionDepth_ > 1) {
    DebugLog::Log("a transaction of " + prefs_.where() +
                  " cannot commit while an inner one is open");
    return false;
  }
  committed_ = true;
  return prefs_.CommitTransaction();
}

}  // namespace engine
