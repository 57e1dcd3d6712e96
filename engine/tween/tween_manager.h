#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/growth_count.h"
#include "engine/time/routine_frame_pool.h"
#include "engine/tween/ease.h"
#include "engine/tween/sequence.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_ops.h"

namespace engine {

class GameObject;
class Object;

// Advances every running value animation and sequence, once per frame after the frame's
// routines. Animations live in one contiguous array in creation order, so advancing one costs a
// few loads, an ease and a plain function call; completion callbacks run in creation order.
//
// Every animation belongs to an object. Deactivating it changes nothing; once it is destroyed
// (from the moment Destroy is called) its animations are killed without their callbacks.
// Animations created during a frame, callbacks included, first advance in the next frame.
class TweenManager {
 public:
  TweenManager() = default;
  TweenManager(const TweenManager&) = delete;
  TweenManager& operator=(const TweenManager&) = delete;
  ~TweenManager();

  // Animates `target` through `ops` towards `to` over `duration` seconds. The animation ends
  // with `life` (the object holding the target) and with `owner`'s destruction. A negative or
  // non-finite duration is logged and gives an empty handle.
  Tween Start(const TweenOps& ops, void* target, const Object& life, GameObject& owner,
              const glm::vec3& to, float duration, std::unique_ptr<TweenData> data = nullptr);
  // An empty sequence belonging to `owner`, ending with `life` as above.
  Sequence StartSequence(const Object& life, GameObject& owner);

  void Advance(double scaledSeconds, double realSeconds);

  // Animations and sequences not yet ended or killed.
  size_t ActiveCount() const;
  // How often the lists and data kept here took more room: only at a new peak of animations.
  uint64_t growthCount() const { return growth_.count() + dataPool_->slabCount(); }

  // Data for an animation to start with, from the manager's own free lists.
  template <class T, class... Args>
  std::unique_ptr<T> MakeData(Args&&... args) {
    static_assert(std::is_base_of_v<TweenData, T>);
    static_assert(alignof(T) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__, "the pool aligns no further");
    return std::unique_ptr<T>(new (dataPool_.get()) T(std::forward<Args>(args)...));
  }

 private:
  friend class Tween;
  friend class Sequence;

  enum class State : uint8_t { Pending, Running, Nested, Dead };
  enum class Kind : uint8_t { Value, Sequence };

  // What advancing reads each frame.
  struct Entry {
    const TweenOps* ops = nullptr;
    void* target = nullptr;
    GameObject* owner = nullptr;
    std::weak_ptr<const void> life;
    double elapsed = 0;  // since the start of the delay; in a sequence, since its slot began
    float delay = 0;
    float duration = 0;
    float perSecond = 0;  // 1 / duration: progress per second, a multiply instead of a divide
    glm::vec3 from{0};
    glm::vec3 to{0};
    uint32_t slot = 0;
    Ease ease = Ease::OutQuad;
    State state = State::Pending;
    Kind kind = Kind::Value;
    bool realTime = false;
    bool started = false;  // the start value is read
  };
  // What advancing rarely touches, kept apart so the hot array stays small.
  struct Extra {
    TweenCallback onComplete;
    std::unique_ptr<TweenData> data;
    uint64_t createdFrame = 0;
  };
  struct Slot {
    uint32_t generation = 1;
    uint32_t dense = 0;
  };
  struct SequenceData;

  uint64_t CurrentFrame() const;
  TweenId Add(Entry entry, std::unique_ptr<TweenData> data);
  // The entry's index, or -1 once it has ended.
  std::ptrdiff_t Find(TweenId id) const;
  Entry* Live(TweenId id);
  static bool OwnerGone(const Entry& entry);
  // Reads the start value once the delay is over and writes the value; true once it is done.
  static bool Step(Entry& entry, bool toEnd);
  void AdvanceSequence(size_t index);
  // Whether the sequence at `index` still runs after a callback; kills it if its owner went.
  bool SequenceGoesOn(size_t index, uint32_t generation);
  // Ends the entry without its callback (and everything in it, for a sequence).
  void Retire(size_t index);
  // Ends the entry, then runs its callback.
  void Finish(size_t index);
  void Compact();
  // Ended sequences leave their data (and its list's room) to the next ones.
  std::unique_ptr<TweenData> ReuseSequenceData();
  void KeepSequenceData(std::unique_ptr<TweenData> data);

  // Called through the handles.
  bool IsActive(TweenId id) const;
  void Kill(TweenId id);
  void SetEase(TweenId id, Ease ease);
  void SetDelay(TweenId id, float seconds);
  void SetRealTime(TweenId id, bool realTime);
  void SetOnComplete(TweenId id, TweenCallback callback);
  void Append(TweenId sequence, TweenId animation, bool join);
  void AppendInterval(TweenId sequence, float seconds);
  void AppendCallback(TweenId sequence, TweenCallback callback);
  SequenceData* BuildingSequence(TweenId id, const char* what);

  // First, so that it is given up after the data below has gone back to it.
  RoutineFramePool::Owner dataPool_ = RoutineFramePool::Create();
  std::vector<Entry> entries_;
  std::vector<Extra> extras_;  // parallel to entries_
  std::vector<Slot> slots_;
  std::vector<uint32_t> freeSlots_;
  std::vector<std::unique_ptr<TweenData>> spareSequences_;
  uint64_t advances_ = 0;
  GrowthCount growth_;
  bool anyDead_ = false;
  std::shared_ptr<const char> life_ = std::make_shared<const char>(0);
};

}  // namespace engine
