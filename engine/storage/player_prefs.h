#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/storage/pref_value.h"
#include "engine/storage/prefs_changes.h"
#include "engine/storage/prefs_database.h"
#include "engine/storage/prefs_open_result.h"
#include "engine/storage/prefs_options.h"
#include "engine/storage/prefs_writer.h"

namespace engine {

// The player's progress: int, float and text values, read from a mirror in memory and saved to
// an SQLite file (WAL) by a writer thread, so no call of the game waits for the disk. Where no
// thread may start (PrefsOptions::writerThread), EndFrame() itself commits: the same batches,
// the same retries, a frame that waits for its commit.
//
// Saving: the writes of one frame are handed to the writer at EndFrame(), which the engine calls
// as each frame ends, and the writer commits everything handed over as one transaction (with a
// full sync of the disk, unless the store was opened not durable). A PrefsTransaction's writes
// are handed over together and always land in one commit. So a kill at any moment leaves the
// file whole and as it was after some frame's end: no purchase is half there.
//
// How late a save may be: a write is on disk at most one frame plus two commits after it
// returns. It waits for the end of its frame, then for the commit the writer may be busy with,
// then its own commit runs (typically under a millisecond; a few with a slow disk). EndFrame()
// numbers the batch; durableUpTo() and AwaitDurable() tell when it is saved.
//
// When a save fails (a full disk, a read-only file) nothing is lost from memory: the changes stay
// with the writer, which tries again every `retryAfter` (and at Flush()) until the disk takes
// them, and the store says so once. A row SQLite refuses outright (a rule of the file's own
// table) is dropped and logged, with the whole purchase it was part of: the mirror then shows
// the store without it from the next EndFrame() or Flush() on.
class PlayerPrefs {
 public:
  // Opens or creates the store. A file SQLite finds malformed or not a database, or that fails
  // the integrity check, is moved aside as "<name>.corrupt-<timestamp>" and a fresh store is
  // made; nothing is overwritten. A file that cannot be used (locked by another copy of the game,
  // a full disk, I/O errors, missing rights) is left exactly as it is and no store is made.
  static PrefsOpenResult TryOpen(const std::filesystem::path& file, PrefsOptions options = {});
  // TryOpen for callers that only need a store: the message goes to the log, null when unusable.
  static std::unique_ptr<PlayerPrefs> Open(const std::filesystem::path& file,
                                           PrefsOptions options = {});
  // A store that lives in memory only (tests, the engine before a file is opened).
  static std::unique_ptr<PlayerPrefs> OpenInMemory();
  // Waits for the writer to save what is unsaved, and logs what is still lost.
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
  // The value of `key` written out for a message when GetInt cannot give it (a whole number
  // beyond int32, a float, a text); nothing when the key is missing or holds an int32.
  std::optional<std::string> UnreadableInt(std::string_view key) const;
  // A whole number however large (GetInt gives int32 only); nothing for another type.
  std::optional<int64_t> GetWideInt(std::string_view key) const;
  // Copies the value of `key` to the first free key of "<key>.unread", "<key>.unread-2", ... and
  // returns that key, so a later write of `key` cannot lose what the game could not read.
  std::string KeepAside(std::string_view key);
  void DeleteKey(std::string_view key);
  void DeleteAll();

  // Hands this frame's writes to the writer and reads what it has learned; never waits for the
  // disk. Returns the number of the batch that holds every write made so far.
  uint64_t EndFrame();
  // The last batch that is on disk with every one before it.
  uint64_t durableUpTo() const { return writer_->durableUpTo(); }
  // Waits until the batch is on disk (with a failing disk, until it works again).
  void AwaitDurable(uint64_t batch);
  // Hands over the writes and waits while the writer tries to save everything now; true when
  // everything is saved. For the end of a run, not for a frame.
  bool Flush();
  // Whether some change is held in memory only, because saving it failed (as of the last
  // EndFrame() or Flush()).
  bool HasUnsavedChanges() const { return unsaved_; }
  // True once each time saves begin to fail (again after they worked), so the game can tell the
  // player once rather than at every coin.
  bool TakeSaveFailureNotice();
  // Why saving fails now, naming the file; empty while saves work.
  const std::string& saveFailure() const { return saveFailure_; }
  // Changes the store refused outright since it opened (dropped, with the purchases they were
  // part of): a session that had any did not save all its progress.
  size_t refusedChanges() const { return refusedChanges_; }

  const std::filesystem::path& file() const { return file_; }
  // The damaged file moved aside when this store was opened, if any.
  const std::optional<std::filesystem::path>& movedAside() const { return movedAside_; }

 private:
  friend class PrefsTransaction;
  PlayerPrefs(std::unique_ptr<PrefsDatabase> database, PrefRows rows, std::filesystem::path file,
              const PrefsOptions& options);
  static std::unique_ptr<PlayerPrefs> Make(std::unique_ptr<PrefsDatabase> database, PrefRows rows,
                                           const std::filesystem::path& file,
                                           const PrefsOptions& options);

  const PrefValue* Find(std::string_view key) const;
  // Shows the write in the mirror (or the open transaction) and queues it for the frame's end.
  void Write(std::string_view key, std::optional<PrefValue> value);
  bool TransactionTakes(std::string_view key) const;
  // The frame's unit that takes plain writes.
  PrefsChanges& PlainUnit();
  void KeepPurchase(PrefsChanges purchase);
  void ReadMail(PrefsWriter::Mail mail);
  void Refused(const PrefsDatabase::Refusal& refusal);
  void SavesWork();
  void SavesFail(const std::string& reason);
  std::string where() const;
  void BeginTransaction();
  bool CommitTransaction();
  void RollbackTransaction();

  // Every key as the game sees it, saved or not.
  PrefRows rows_;
  // Writes of this frame, not handed over yet, oldest first: runs of plain writes and purchases.
  std::vector<PrefsChanges> frame_;
  // Rows of saved changes, for new ones.
  PrefsChanges::Spare spare_;
  // The writes of the open transaction, not yet in rows_.
  PrefsChanges pending_;
  std::filesystem::path file_;
  std::optional<std::filesystem::path> movedAside_;
  uint64_t handedOver_ = 0;
  int transactionDepth_ = 0;
  // From the outermost transaction's start to its commit or rollback: writes go to pending_.
  bool collecting_ = false;
  bool transactionFailed_ = false;
  std::string saveFailure_;
  bool failureNoticePending_ = false;
  bool unsaved_ = false;
  size_t refusedChanges_ = 0;
  std::unique_ptr<PrefsWriter> writer_;
};

// Groups the writes of one purchase: they all land at Commit, or none if it is never reached.
// Nested transactions join the outermost one: an inner one left without Commit fails them all.
class PrefsTransaction {
 public:
  explicit PrefsTransaction(PlayerPrefs& prefs);
  ~PrefsTransaction();
  PrefsTransaction(const PrefsTransaction&) = delete;
  PrefsTransaction& operator=(const PrefsTransaction&) = delete;

  // True when the writes were taken together, to be saved in one commit. False when they were
  // dropped (a failed inner group); the store is then as it was before the transaction.
  bool Commit();

 private:
  PlayerPrefs& prefs_;
  bool outermost_;
  bool committed_ = false;
};

}  // namespace engine
