#pragma once

#include <memory>
#include <vector>

#include "engine/core/growth_count.h"
#include "engine/time/clock.h"
#include "engine/time/routine.h"
#include "engine/time/routine_frame_pool.h"

namespace engine {

// Resumes waiting routines in the order they began to wait.
class Scheduler {
 public:
  explicit Scheduler(const Clock& clock) : clock_(clock) {}
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;

  // The owner keeps the state, then calls RunFirst to run the body up to its first suspension.
  std::shared_ptr<RoutineState> Create(Component& owner, Routine routine);
  void RunFirst(RoutineState& state);
  // Ends a routine now, or at its next suspension when it is the one running.
  void Stop(RoutineState& state);

  void Suspend(RoutineState& state, std::coroutine_handle<> at, WaitKind kind, double seconds);

  void ResumeFixedStep();
  // Routines waiting for the next frame or for elapsed scaled or real time.
  void ResumeFrame();

  // Routines still waiting (entries of ended routines are dropped lazily and not counted).
  size_t WaitingCount() const;

  // Where routine frames and states of this scheduler's engine come from.
  RoutineFramePool* framePool() const { return framePool_.get(); }
  // The waiting lists' growth and the frame pool's slabs: at a new peak of routines at once.
  uint64_t growthCount() const { return growth_.count() + framePool_->slabCount(); }
  // The growth of each component's own list of its routines, which takes a few bytes more the
  // first times that component runs more routines at once than before.
  GrowthCount& ownerListGrowth() { return ownerListGrowth_; }

 private:
  struct Entry {
    std::shared_ptr<RoutineState> state;
    uint64_t waitId;
  };

  void Resume(RoutineState& state);
  void Finish(RoutineState& state);
  bool Ready(const RoutineState& state) const;
  static bool Current(const Entry& entry) {
    return !entry.state->finished && entry.state->waitId == entry.waitId;
  }

  const Clock& clock_;
  // First, so that it is given up after the entries below have let their routines go.
  RoutineFramePool::Owner framePool_ = RoutineFramePool::Create();
  std::vector<Entry> fixed_;
  std::vector<Entry> frame_;
  std::vector<Entry> fixedBatch_;
  std::vector<Entry> frameBatch_;
  std::vector<Entry> frameKept_;
  uint64_t nextWaitId_ = 1;
  GrowthCount growth_;
  GrowthCount ownerListGrowth_;
};

}  // namespace engine
