#include "engine/storage/prefs_writer.h"

#include <iterator>
#include <utility>

namespace engine {

PrefsWriter::PrefsWriter(std::unique_ptr<PrefsDatabase> database,
                         std::chrono::milliseconds retryAfter, bool ownThread,
                         std::function<void()> afterCommit)
    : database_(std::move(database)),
      retryAfter_(retryAfter),
      ownThread_(ownThread),
      afterCommit_(std::move(afterCommit)) {
  queue_.reserve(kQueuedUnits);
  batch_.reserve(kQueuedUnits + 1);
  spare_.reserve(kSpareRows);
}

PrefsWriter::~PrefsWriter() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  if (thread_.joinable()) thread_.join();
}

uint64_t PrefsWriter::HandOver(std::vector<PrefsChanges>& units, Mail* mail,
                               PrefsChanges::Spare* spare) {
  std::unique_lock lock(mutex_);
  const bool handing = !units.empty();
  if (handing) {
    // A mirror already in the mail must show these too: it stands for everything handed over.
    if (mail_.mirror) {
      for (const PrefsChanges& unit : units) unit.ApplyTo(*mail_.mirror);
    }
    queue_.insert(queue_.end(), std::make_move_iterator(units.begin()),
                  std::make_move_iterator(units.end()));
    units.clear();
    ++handedOver_;
    if (ownThread_ && !thread_.joinable()) thread_ = std::thread(&PrefsWriter::Run, this);
  }
  if (!ownThread_ && Due()) Attempt(lock);
  TakeMail(mail);
  TopUp(*spare);
  const uint64_t handedOver = handedOver_;
  lock.unlock();
  if (handing && ownThread_) wake_.notify_one();
  return handedOver;
}

void PrefsWriter::TopUp(PrefsChanges::Spare& spare) {
  // Both lists keep their room for good, so handing rows back and forth never grows either.
  if (spare.capacity() < kSpareRows) spare.reserve(kSpareRows);
  while (spare.size() < kSpareRows && !spare_.empty()) {
    spare.push_back(std::move(spare_.back()));
    spare_.pop_back();
  }
}

void PrefsWriter::TakeMail(Mail* mail) {
  *mail = std::exchange(mail_, {});
  mail->unsaved = !held_.empty();
  hasMail_.store(false, std::memory_order_release);
}

bool PrefsWriter::SaveNow() {
  std::unique_lock lock(mutex_);
  const uint64_t target = handedOver_;
  if (durable_ >= target) return true;
  if (!ownThread_) {
    Attempt(lock);
    return durable_ >= target;
  }
  // An attempt already under way may have started before the last batch came.
  const uint64_t after = attemptsStarted_;
  saveNow_ = true;
  wake_.notify_one();
  settled_.wait(lock, [&] { return durable_ >= target || attemptsEnded_ > after; });
  return durable_ >= target;
}

void PrefsWriter::AwaitDurable(uint64_t batch) {
  std::unique_lock lock(mutex_);
  if (ownThread_) {
    settled_.wait(lock, [&] { return durable_ >= batch; });
    return;
  }
  // Nobody else will try: this thread does, at the writer's own pace while saves fail.
  while (durable_ < batch) {
    if (!Due()) {
      lock.unlock();
      std::this_thread::sleep_until(retryAt_);
      lock.lock();
    }
    Attempt(lock);
  }
}

uint64_t PrefsWriter::durableUpTo() const {
  std::lock_guard lock(mutex_);
  return durable_;
}

size_t PrefsWriter::unsavedChanges() const {
  std::lock_guard lock(mutex_);
  size_t changes = held_.size();
  for (const PrefsChanges& unit : queue_) changes += unit.size();
  return changes;
}

bool PrefsWriter::Due() const {
  return HasWork() && (!failing_ || saveNow_ || Clock::now() >= retryAt_);
}

void PrefsWriter::Run() {
  std::unique_lock lock(mutex_);
  while (!stopping_) {
    if (Due()) {
      Attempt(lock);
    } else if (HasWork()) {
      wake_.wait_until(lock, retryAt_);
    } else {
      wake_.wait(lock);
    }
  }
}

// Runs with the lock held, and lets it go for the disk's part.
void PrefsWriter::Attempt(std::unique_lock<std::mutex>& lock) {
  if (!held_.empty()) batch_.push_back(std::exchange(held_, {}));
  batch_.insert(batch_.end(), std::make_move_iterator(queue_.begin()),
                std::make_move_iterator(queue_.end()));
  queue_.clear();
  const uint64_t upTo = handedOver_;
  saveNow_ = false;
  ++attemptsStarted_;
  lock.unlock();

  std::vector<PrefsDatabase::Refusal> refused;
  const PrefsDatabase::WriteResult result = database_->Write(batch_, &refused);
  // The file as it stands now, for the mirror the game must see without the refused rows.
  std::optional<PrefRows> stored;
  if (!refused.empty()) stored = database_->ReadAll();
  if (afterCommit_ && result.outcome == PrefsDatabase::Outcome::kWritten && !batch_.empty()) {
    afterCommit_();
  }

  lock.lock();
  Settle(result, std::move(refused), std::move(stored), upTo);
  for (PrefsChanges& unit : batch_) unit.Recycle(&spare_, kSpareRows);
  batch_.clear();
  ++attemptsEnded_;
  hasMail_.store(true, std::memory_order_release);
  settled_.notify_all();
}

void PrefsWriter::Settle(const PrefsDatabase::WriteResult& result,
                         std::vector<PrefsDatabase::Refusal> refused,
                         std::optional<PrefRows> stored, uint64_t upTo) {
  for (PrefsDatabase::Refusal& refusal : refused) {
    mail_.events.push_back({Event::Kind::kRefused, {}, std::move(refusal)});
  }
  if (result.outcome == PrefsDatabase::Outcome::kWritten) {
    durable_ = upTo;
    if (failing_) mail_.events.push_back({Event::Kind::kSavesWork, {}, {}});
    failing_ = false;
  } else {
    // Kept as one unit: it is committed whole with the next try, and what it holds of purchases
    // stays all or nothing.
    for (const PrefsChanges& unit : batch_) held_.Absorb(unit);
    if (!failing_) mail_.events.push_back({Event::Kind::kSavesFail, result.reason, {}});
    failing_ = true;
    // Refusals may have left nothing to save after all.
    if (held_.empty()) durable_ = upTo;
    retryAt_ = Clock::now() + retryAfter_;
  }
  if (stored) {
    held_.ApplyTo(*stored);
    for (const PrefsChanges& unit : queue_) unit.ApplyTo(*stored);
    mail_.mirror = std::move(stored);
  }
}

}  // namespace engine
