/*
 * Ties coroutine frames to the engine's pool and to the scheduler. A routine that waits hands its
 * handle to the scheduler through the RoutineState its promise points to. An awaited routine
 * borrows that pointer from its parent, so the whole chain waits, resumes and stops as one.
 */
#include "engine/time/routine.h"

#include "engine/core/check.h"
#include "engine/core/engine.h"
#include "engine/time/routine_frame_pool.h"
#include "engine/time/scheduler.h"

namespace engine {

void* Routine::promise_type::operator new(std::size_t bytes) {
  // With no current engine the pool is null and Allocate takes the frame from the heap.
  Engine* engine = Engine::CurrentOrNull();
  return RoutineFramePool::Allocate(engine ? engine->scheduler().framePool() : nullptr, bytes);
}

void Routine::promise_type::operator delete(void* frame) noexcept {
  RoutineFramePool::Free(frame);
}

void Routine::promise_type::unhandled_exception() {
  Fatal("an exception escaped a routine");
}

Routine& Routine::operator=(Routine&& other) noexcept {
  if (this != &other) {
    if (handle_) handle_.destroy();
    handle_ = std::exchange(other.handle_, {});
  }
  return *this;
}

Routine::~Routine() {
  if (handle_) handle_.destroy();
}

// A stop requested meanwhile waits for the running routine to suspend, so both frames are
// still there when the first slice returns.
bool Routine::await_suspend(Handle parent) noexcept {
  promise_type& promise = handle_.promise();
  // Set before the resume below: the first slice may already wait, and WaitAwaiter checks for the
  // state.
  promise.state = parent.promise().state;
  promise.continuation = parent;
  promise.startingInAwait = true;
  handle_.resume();
  promise.startingInAwait = false;
  return !handle_.done();
}

void WaitAwaiter::await_suspend(Routine::Handle h) const {
  RoutineState* state = h.promise().state;
  Check(state != nullptr, "a routine waited without being started by StartRoutine");
  state->scheduler->Suspend(*state, h, kind, seconds);
}

}  // namespace engine
