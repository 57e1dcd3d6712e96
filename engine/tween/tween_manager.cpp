/*
 * Advances animations and sequences by a frame's time and calls their completion callbacks.
 * entries_ and extras_ are parallel dense arrays; a handle reaches its entry through a slot, whose
 * generation must match. Advance steps entries by index, and a sequence steps the animations
 * nested in it from its own clock. Retire only marks an entry dead and bumps its generation, so
 * indexes stay good while callbacks start or kill animations. Compact closes the gaps at the end
 * of Advance and is what frees the slots.
 */
#include "engine/tween/tween_manager.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "engine/core/debug_log.h"
#include "engine/core/engine.h"
#include "engine/scene/game_object.h"

namespace engine {
namespace {

// Durations come in as floats and frames add up in doubles; a microsecond of slack keeps an
// animation of 0.15 s from slipping a frame past the ninth 1/60 s frame.
constexpr double kTimeSlack = 1e-6;
constexpr size_t kSequenceItems = 4;

bool ValidSeconds(float seconds) {
  return std::isfinite(seconds) && seconds >= 0;
}

}  // namespace

struct TweenManager::SequenceData final : TweenData {
  struct Item {
    double start = 0;
    TweenId animation;  // unset for a callback
    TweenCallback callback;
    bool done = false;
  };
  std::vector<Item> items;  // by start time: every addition starts at or after the ones before
  double lastStart = 0;
  double end = 0;
};

TweenManager::~TweenManager() = default;

// Without an engine, an animation added after advance 4 is stamped 4 and begins in advance 5; one
// added by a callback during advance 5 is stamped 5 and waits for 6.
uint64_t TweenManager::CurrentFrame() const {
  // Without an engine around, every advance counts as a frame.
  Engine* engine = Engine::CurrentOrNull();
  return engine ? engine->clock().frameCount() : advances_;
}

TweenId TweenManager::Add(Entry entry, std::unique_ptr<TweenData> data) {
  uint32_t slot;
  if (!freeSlots_.empty()) {
    slot = freeSlots_.back();
    freeSlots_.pop_back();
  } else {
    slot = static_cast<uint32_t>(slots_.size());
    growth_.Append(slots_);
  }
  slots_[slot].dense = static_cast<uint32_t>(entries_.size());
  entry.slot = slot;
  growth_.Append(entries_, std::move(entry));
  growth_.Append(extras_, Extra{nullptr, std::move(data), CurrentFrame()});
  return TweenId{slot, slots_[slot].generation};
}

Tween TweenManager::Start(const TweenOps& ops, void* target, const Object& life, GameObject& owner,
                          const glm::vec3& to, float duration, std::unique_ptr<TweenData> data) {
  if (!ValidSeconds(duration)) {
    DebugLog::Log("an animation on " + owner.name() + " cannot last " + std::to_string(duration) +
                  " s; it is not started");
    return {};
  }
  Entry entry;
  entry.ops = &ops;
  entry.target = target;
  entry.owner = &owner;
  entry.life = life.LifeToken();
  entry.duration = duration;
  entry.perSecond = duration > 0 ? 1 / duration : 0;
  entry.to = to;
  return Tween(*this, life_, Add(std::move(entry), std::move(data)));
}

Sequence TweenManager::StartSequence(const Object& life, GameObject& owner) {
  Entry entry;
  entry.owner = &owner;
  entry.life = life.LifeToken();
  entry.kind = Kind::Sequence;
  const TweenId id = Add(std::move(entry), ReuseSequenceData());
  return Sequence(*this, life_, id);
}

void TweenManager::Advance(double scaledSeconds, double realSeconds) {
  ++advances_;
  const uint64_t frame = CurrentFrame();
  // Whatever a callback starts lands behind `count` and waits for the next frame.
  const size_t count = entries_.size();
  for (size_t i = 0; i < count; ++i) {
    Entry& entry = entries_[i];
    if (entry.state != State::Running) {
      if (entry.state != State::Pending || extras_[i].createdFrame >= frame) continue;
      entry.state = State::Running;
    }
    if (OwnerGone(entry)) {
      Retire(i);
      continue;
    }
    entry.elapsed += entry.realTime ? realSeconds : scaledSeconds;
    if (entry.kind == Kind::Sequence) {
      AdvanceSequence(i);
    } else if (Step(entry, false)) {
      Finish(i);
    }
  }
  if (anyDead_) Compact();
}

// Writes the value for the entry's elapsed time and returns true when that was the end value. With
// delay 0.2, duration 0.5 and elapsed 0.45, local is 0.25 and progress 0.5, which OutQuad eases to
// 0.75. With toEnd the delay and duration are ignored and the end value is written.
bool TweenManager::Step(Entry& entry, bool toEnd) {
  const double local = entry.elapsed - entry.delay;
  if (!toEnd && local < -kTimeSlack) return false;
  // The start value is captured on the first step past the delay, not at creation; a forced end
  // passes here too, so apply has a captured start.
  if (!entry.started) {
    entry.started = true;
    entry.ops->capture(entry.target, entry.from, entry.to);
  }
  const bool done = toEnd || local >= entry.duration - kTimeSlack;
  const float eased =
      done ? 1.0f : EaseValue(entry.ease, static_cast<float>(local) * entry.perSecond);
  entry.ops->apply(entry.target, entry.from, entry.to, eased);
  return done;
}

// Runs the items that are due, in start order, on the sequence's own time. When a frame oversteps
// the end, say local 1.02 of 1, toEnd forces each remaining animation to its end value and runs
// the remaining callbacks in order before the sequence finishes.
void TweenManager::AdvanceSequence(size_t index) {
  const double local = entries_[index].elapsed - entries_[index].delay;
  if (local < -kTimeSlack) return;
  const uint32_t generation = slots_[entries_[index].slot].generation;
  // Stays put until compaction, which never runs during a callback.
  auto& data = static_cast<SequenceData&>(*extras_[index].data);
  const bool toEnd = local >= data.end - kTimeSlack;
  for (auto& item : data.items) {
    if (item.done) continue;
    if (!toEnd && local < item.start - kTimeSlack) break;
    if (item.callback) {
      // Marked before the call: if the callback kills the sequence, Retire must skip this item,
      // whose callback is already moved out and whose animation id is unset.
      item.done = true;
      auto callback = std::exchange(item.callback, nullptr);
      callback();
      if (!SequenceGoesOn(index, generation)) return;
      continue;
    }
    const std::ptrdiff_t child = Find(item.animation);
    if (child < 0) {
      item.done = true;
      continue;
    }
    Entry& animation = entries_[child];
    if (OwnerGone(animation)) {
      item.done = true;
      Retire(child);
      continue;
    }
    // Set rather than added up, so the animation follows the sequence's clock: an item at 2 has
    // elapsed 0.5 when local is 2.5, and Step then takes off its own delay.
    animation.elapsed = local - item.start;
    if (!Step(animation, toEnd)) continue;
    item.done = true;
    Finish(child);
    if (!SequenceGoesOn(index, generation)) return;
  }
  if (toEnd) Finish(index);
}

// Asked after a callback may have run, since it can kill the sequence or destroy its owner. The
// index still holds, as dead entries stay put until Compact.
bool TweenManager::SequenceGoesOn(size_t index, uint32_t generation) {
  if (slots_[entries_[index].slot].generation != generation) return false;
  if (!OwnerGone(entries_[index])) return true;
  Retire(index);
  return false;
}

bool TweenManager::OwnerGone(const Entry& entry) {
  // The token is tested first so that the raw owner pointer is not read once it has expired.
  return entry.life.expired() || entry.owner->destroyed();
}

// Ends an entry without running its callback. Handles go stale at once through the generation, but
// the slot is not reused before Compact. A sequence takes its unfinished animations with it; the
// recursion is one deep, since Append refuses sequences.
void TweenManager::Retire(size_t index) {
  Entry& entry = entries_[index];
  if (entry.state == State::Dead) return;
  entry.state = State::Dead;
  ++slots_[entry.slot].generation;
  anyDead_ = true;
  if (entry.kind != Kind::Sequence) return;
  for (const auto& item : static_cast<SequenceData&>(*extras_[index].data).items) {
    if (item.done || item.callback) continue;
    if (const std::ptrdiff_t child = Find(item.animation); child >= 0) Retire(child);
  }
}

// The callback is moved out first and called last: it then sees its own handle inactive, and may
// add animations that reallocate extras_ while it runs.
void TweenManager::Finish(size_t index) {
  auto callback = std::exchange(extras_[index].onComplete, nullptr);
  Retire(index);
  if (callback) callback();
}

std::unique_ptr<TweenData> TweenManager::ReuseSequenceData() {
  if (spareSequences_.empty()) {
    auto data = MakeData<SequenceData>();
    // Room for the longer sequences the game builds (a few steps and a callback), so that the
    // spares need not grow when a longer one takes them.
    data->items.reserve(kSequenceItems);
    growth_.Note();
    return data;
  }
  std::unique_ptr<TweenData> data = std::move(spareSequences_.back());
  spareSequences_.pop_back();
  return data;
}

void TweenManager::KeepSequenceData(std::unique_ptr<TweenData> data) {
  auto& sequence = static_cast<SequenceData&>(*data);
  // Its callbacks' captures go now, as they would with the sequence; the list keeps its room.
  sequence.items.clear();
  sequence.lastStart = 0;
  sequence.end = 0;
  growth_.Append(spareSequences_, std::move(data));
}

// Moves live entries down over dead ones, keeping their order, and repoints their slots: with A,
// dead B, C, entry C goes from index 2 to 1. It changes indexes, so it must not run while a
// callback or loop holds one.
void TweenManager::Compact() {
  size_t kept = 0;
  for (size_t i = 0; i < entries_.size(); ++i) {
    if (entries_[i].state == State::Dead) {
      growth_.Append(freeSlots_, entries_[i].slot);
      if (entries_[i].kind == Kind::Sequence) KeepSequenceData(std::move(extras_[i].data));
      continue;
    }
    if (kept != i) {
      entries_[kept] = std::move(entries_[i]);
      extras_[kept] = std::move(extras_[i]);
    }
    slots_[entries_[kept].slot].dense = static_cast<uint32_t>(kept);
    ++kept;
  }
  entries_.resize(kept);
  extras_.resize(kept);
  anyDead_ = false;
}

size_t TweenManager::ActiveCount() const {
  size_t count = 0;
  for (const Entry& entry : entries_) count += entry.state != State::Dead && !OwnerGone(entry);
  return count;
}

// Returns -1 for a stale id. The index is good until the next Compact.
std::ptrdiff_t TweenManager::Find(TweenId id) const {
  if (id.slot >= slots_.size() || slots_[id.slot].generation != id.generation) return -1;
  return slots_[id.slot].dense;
}

TweenManager::Entry* TweenManager::Live(TweenId id) {
  const std::ptrdiff_t index = Find(id);
  if (index < 0 || OwnerGone(entries_[index])) return nullptr;
  return &entries_[index];
}

bool TweenManager::IsActive(TweenId id) const {
  const std::ptrdiff_t index = Find(id);
  return index >= 0 && !OwnerGone(entries_[index]);
}

// Find rather than Live, so an entry whose owner is gone is retired as well.
void TweenManager::Kill(TweenId id) {
  if (const std::ptrdiff_t index = Find(id); index >= 0) Retire(index);
}

void TweenManager::SetEase(TweenId id, Ease ease) {
  Entry* entry = Live(id);
  if (!entry) return;
  if (entry->kind == Kind::Sequence) {
    DebugLog::Log("a sequence on " + entry->owner->name() +
                  " has no ease of its own; ease the animations in it");
    return;
  }
  entry->ease = ease;
}

// Pending only: Append has already counted a nested animation's delay into the sequence's end, so
// changing it later would put the two out of step.
void TweenManager::SetDelay(TweenId id, float seconds) {
  Entry* entry = Live(id);
  if (!entry) return;
  if (!ValidSeconds(seconds)) {
    DebugLog::Log("an animation on " + entry->owner->name() + " cannot wait " +
                  std::to_string(seconds) + " s; the delay stays " + std::to_string(entry->delay) +
                  " s");
  } else if (entry->state != State::Pending) {
    DebugLog::Log("an animation on " + entry->owner->name() +
                  " has begun or is in a sequence; its delay stays " +
                  std::to_string(entry->delay) + " s");
  } else {
    entry->delay = seconds;
  }
}

void TweenManager::SetRealTime(TweenId id, bool realTime) {
  Entry* entry = Live(id);
  if (!entry) return;
  if (entry->state != State::Pending) {
    DebugLog::Log("an animation on " + entry->owner->name() +
                  " has begun or is in a sequence; it keeps its clock");
    return;
  }
  entry->realTime = realTime;
}

void TweenManager::SetOnComplete(TweenId id, TweenCallback callback) {
  if (Live(id)) extras_[Find(id)].onComplete = std::move(callback);
}

TweenManager::SequenceData* TweenManager::BuildingSequence(TweenId id, const char* what) {
  Entry* entry = Live(id);
  if (!entry) {
    DebugLog::Log(std::string("Sequence::") + what + ": the sequence has ended; nothing added");
    return nullptr;
  }
  if (entry->state != State::Pending) {
    DebugLog::Log(std::string("Sequence::") + what + ": the sequence on " + entry->owner->name() +
                  " has begun; nothing added");
    return nullptr;
  }
  return static_cast<SequenceData*>(extras_[Find(id)].data.get());
}

// Append starts at the end so far, Join at the last addition's start. Append A of 1 s, Join B of 2
// s, Append C: A and B start at 0, the end becomes 2, and C starts there.
void TweenManager::Append(TweenId sequence, TweenId animation, bool join) {
  const char* what = join ? "Join" : "Append";
  SequenceData* data = BuildingSequence(sequence, what);
  if (!data) return;
  Entry* entry = Live(animation);
  if (!entry) {
    DebugLog::Log(std::string("Sequence::") + what + ": the animation has ended; nothing added");
    return;
  }
  if (entry->kind == Kind::Sequence || entry->state != State::Pending) {
    DebugLog::Log(std::string("Sequence::") + what + ": the animation on " + entry->owner->name() +
                  " is a sequence, has begun, or is in a sequence already; nothing added");
    return;
  }
  entry->state = State::Nested;
  const double start = join ? data->lastStart : data->end;
  growth_.Append(data->items, SequenceData::Item{start, animation, nullptr, false});
  data->lastStart = start;
  data->end = std::max(data->end, start + entry->delay + entry->duration);
}

void TweenManager::AppendInterval(TweenId sequence, float seconds) {
  SequenceData* data = BuildingSequence(sequence, "AppendInterval");
  if (!data) return;
  if (!ValidSeconds(seconds)) {
    DebugLog::Log("Sequence::AppendInterval: an interval cannot last " + std::to_string(seconds) +
                  " s; nothing added");
    return;
  }
  // No item is stored; only the times move. After an end of 1, an interval of 2 sets lastStart to
  // 1 and end to 3, so a joined animation runs alongside the gap.
  data->lastStart = data->end;
  data->end += seconds;
}

void TweenManager::AppendCallback(TweenId sequence, TweenCallback callback) {
  SequenceData* data = BuildingSequence(sequence, "AppendCallback");
  if (!data) return;
  // An item without a callback is taken for an animation, so an empty one must not get in.
  if (!callback) {
    DebugLog::Log("Sequence::AppendCallback: an empty callback is not added");
    return;
  }
  growth_.Append(data->items, SequenceData::Item{data->end, {}, std::move(callback), false});
  data->lastStart = data->end;
}

}  // namespace engine
