/*
 * Runs coroutines that pause for a frame, a fixed step or a span of time. Create wraps a routine
 * in a shared state, RunFirst runs it up to its first pause, and Suspend puts an entry for that
 * state in one of two lists. ResumeFixedStep and ResumeFrame go through their list and resume what
 * is due. An entry counts only while its wait id matches the state's, so ended routines are
 * skipped rather than searched for.
 */
#include "engine/time/scheduler.h"

#include <algorithm>

#include "engine/core/check.h"
#include "engine/time/pool_allocator.h"

namespace engine {

namespace {
constexpr double kTimeSlack = 1e-9;
}

std::shared_ptr<RoutineState> Scheduler::Create(Component& owner, Routine routine) {
  auto state = std::allocate_shared<RoutineState>(PoolAllocator<RoutineState>(framePool()));
  state->scheduler = this;
  state->owner = &owner;
  state->root = std::move(routine);
  if (state->root.done()) {
    state->finished = true;
    return state;
  }
  state->root.handle().promise().state = state.get();
  state->resumePoint = state->root.handle();
  return state;
}

void Scheduler::RunFirst(RoutineState& state) {
  if (!state.finished) Resume(state);
}

void Scheduler::Stop(RoutineState& state) {
  if (state.finished) return;
  state.stopRequested = true;
  // A running routine's frame cannot be destroyed under it, so it is only flagged, and Resume
  // finishes it once control returns.
  if (!state.running) Finish(state);
}

void Scheduler::Suspend(RoutineState& state, std::coroutine_handle<> at, WaitKind kind,
                        double seconds) {
  state.resumePoint = at;
  state.wait = kind;
  state.waitId = nextWaitId_++;
  switch (kind) {
    case WaitKind::ScaledTime:
      state.until = clock_.time() + seconds;
      break;
    case WaitKind::RealTime:
      state.until = clock_.unscaledTime() + seconds;
      break;
    default:
      state.until = 0;
  }
  auto& queue = kind == WaitKind::FixedStep ? fixed_ : frame_;
  growth_.Append(queue, Entry{state.shared_from_this(), state.waitId});
}

void Scheduler::Resume(RoutineState& state) {
  state.running = true;
  state.wait = WaitKind::None;
  state.resumePoint.resume();
  state.running = false;
  if (state.stopRequested || state.root.done()) Finish(state);
}

void Scheduler::Finish(RoutineState& state) {
  // Set before the frame is destroyed, so a Stop from a destructor inside it returns at once.
  state.finished = true;
  state.wait = WaitKind::None;
  // Destroying the outermost frame destroys every routine it was awaiting.
  Routine ended = std::move(state.root);
}

bool Scheduler::Ready(const RoutineState& state) const {
  switch (state.wait) {
    case WaitKind::ScaledTime:
      return clock_.time() + kTimeSlack >= state.until;
    case WaitKind::RealTime:
      return clock_.unscaledTime() + kTimeSlack >= state.until;
    default:
      return true;
  }
}

size_t Scheduler::WaitingCount() const {
  auto current = [](const Entry& entry) { return Current(entry); };
  return std::count_if(fixed_.begin(), fixed_.end(), current) +
         std::count_if(frame_.begin(), frame_.end(), current);
}

void Scheduler::ResumeFixedStep() {
  // A routine that suspends again during the pass lands in the emptied list, so it waits for the
  // next pass and the vector being looped over does not grow.
  fixedBatch_.swap(fixed_);
  for (Entry& entry : fixedBatch_) {
    if (Current(entry)) Resume(*entry.state);
  }
  fixedBatch_.clear();
}

void Scheduler::ResumeFrame() {
  frameBatch_.swap(frame_);
  for (Entry& entry : frameBatch_) {
    if (!Current(entry)) continue;
    if (Ready(*entry.state)) {
      Resume(*entry.state);
    } else {
      growth_.Append(frameKept_, std::move(entry));
    }
  }
  frameBatch_.clear();
  // Those still waiting began before any that suspended during this pass.
  for (Entry& entry : frame_) growth_.Append(frameKept_, std::move(entry));
  frame_.clear();
  frame_.swap(frameKept_);
}

}  // namespace engine
