#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/storage/pref_value.h"
#include "engine/storage/prefs_changes.h"
#include "engine/storage/prefs_database.h"

namespace engine {

// Saves the progress store off the main thread. The main thread hands over what it wrote as
// numbered batches; a thread of its own commits everything handed over, in order, as one
// transaction, and starts the next one as soon as a commit ends. Where no thread may start, the
// hand-over itself commits, on the caller's thread, with the same grouping and the same retries. A
// batch that fails stays with the writer and goes with the next try: at once when more is handed
// over while saves work, else after `retryAfter`, so progress kept while the disk was full is saved
// once it has room, whatever the game does. Whatever the writer learns goes back by mail, which the
// main thread picks up when it hands over, so the main thread never waits for the disk, and only
// the main thread logs.
class PrefsWriter {
 public:
  // Something the writer learned, in the order it happened.
  struct Event {
    enum class Kind { kSavesFail, kSavesWork, kRefused };
    Kind kind;
    // kSavesFail: why. kRefused: the refusal.
    std::string reason;
    PrefsDatabase::Refusal refusal;
  };
  struct Mail {
    std::vector<Event> events;
    // After a refusal: the store as the game should now see it, with everything handed over
    // (the main thread adds what it has not handed over yet).
    std::optional<PrefRows> mirror;
    // Changes are held because saving them failed.
    bool unsaved = false;
  };

  // `afterCommit` runs after each commit that saved something, on the committing thread.
  PrefsWriter(std::unique_ptr<PrefsDatabase> database, std::chrono::milliseconds retryAfter,
              bool ownThread = true, std::function<void()> afterCommit = {});
  // Stops the thread after the commit it may be busy with; what is still unsaved is lost.
  ~PrefsWriter();
  PrefsWriter(const PrefsWriter&) = delete;
  PrefsWriter& operator=(const PrefsWriter&) = delete;

  // Takes the units (emptying the vector) as the next batch, gives the mail and tops `spare` up
  // with the rows of saved changes for new writes; returns the number of the last batch handed
  // over. Never waits for the disk.
  uint64_t HandOver(std::vector<PrefsChanges>& units, Mail* mail, PrefsChanges::Spare* spare);
  // Whether mail waits, without taking the lock.
  bool hasMail() const { return hasMail_.load(std::memory_order_acquire); }
  // Without a thread: whether a failed save is due to be tried again at the next hand-over, even
  // one with nothing new.
  bool retryDue() const { return !ownThread_ && Due(); }
  // Tries at once to save all that was handed over, waiting for the disk; true when it is saved.
  bool SaveNow();
  // Waits until every batch up to `batch` is saved.
  void AwaitDurable(uint64_t batch);
  // The last batch that is saved with all before it.
  uint64_t durableUpTo() const;
  // How many changes are handed over but not saved.
  size_t unsavedChanges() const;

 private:
  using Clock = std::chrono::steady_clock;

  void Run();
  bool HasWork() const { return !held_.empty() || !queue_.empty(); }
  bool Due() const;
  void Attempt(std::unique_lock<std::mutex>& lock);
  void Settle(const PrefsDatabase::WriteResult& result, std::vector<PrefsDatabase::Refusal> refused,
              std::optional<PrefRows> stored, uint64_t upTo);
  void TakeMail(Mail* mail);
  // Fills the caller's spare rows from the writer's, up to kSpareRows.
  void TopUp(PrefsChanges::Spare& spare);

  // Rows kept for reuse: enough for the few keys a frame writes.
  static constexpr size_t kSpareRows = 64;
  // Units (a frame's writes, or a purchase) that may wait while a commit is on the disk without
  // the queue growing: four seconds of frames at 60 a second.
  static constexpr size_t kQueuedUnits = 256;

  // Only the writer's thread uses these once the thread runs.
  std::unique_ptr<PrefsDatabase> database_;
  std::vector<PrefsChanges> batch_;
  const std::chrono::milliseconds retryAfter_;
  const bool ownThread_;
  const std::function<void()> afterCommit_;

  mutable std::mutex mutex_;
  // Wakes the writer: a batch, a call to save now, the stop.
  std::condition_variable wake_;
  // Wakes whoever waits for an attempt to end.
  std::condition_variable settled_;
  // Batches handed over and not yet taken by an attempt, oldest first.
  std::vector<PrefsChanges> queue_;
  // What failed attempts could not save, as one unit that goes first in the next one.
  PrefsChanges held_;
  uint64_t handedOver_ = 0;
  uint64_t durable_ = 0;
  uint64_t attemptsStarted_ = 0;
  uint64_t attemptsEnded_ = 0;
  bool failing_ = false;
  bool saveNow_ = false;
  bool stopping_ = false;
  Clock::time_point retryAt_;
  Mail mail_;
  PrefsChanges::Spare spare_;
  std::atomic<bool> hasMail_ = false;
  // Started with the first batch, so a store that is only read runs no thread.
  std::thread thread_;
};

}  // namespace engine
