#pragma once

#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>

namespace engine {

class Component;
class Scheduler;
struct RoutineState;

// A resumable routine: a C++20 coroutine owned by a component. It can wait scaled time, real
// time, a fixed step or a frame, and can await another Routine, which then runs as part of it.
class Routine {
 public:
  struct promise_type {
    RoutineState* state = nullptr;
    std::coroutine_handle<> continuation;
    // Set while the awaiting routine's co_await runs this one's first slice.
    bool startingInAwait = false;

    // Frames come from the running engine's pool: starting and ending routines in a steady
    // game does not touch the heap.
    static void* operator new(std::size_t bytes);
    static void operator delete(void* frame) noexcept;

    Routine get_return_object() {
      return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    // The awaiting routine goes on: from its own co_await when this one ends within its first
    // slice, from here when it ends later. No handle is handed back to jump to: that needs tail
    // calls, which WebAssembly in the browsers of today's phones does not have.
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      void await_suspend(std::coroutine_handle<promise_type> h) noexcept {
        std::coroutine_handle<> next = h.promise().continuation;
        if (!h.promise().startingInAwait && next) next.resume();
      }
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle handle) : handle_(handle) {}
  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept;
  ~Routine();

  Handle handle() const { return handle_; }
  bool done() const { return !handle_ || handle_.done(); }

  // Awaiting a routine runs it inside the awaiting one and resumes that one when it ends.
  bool await_ready() const noexcept { return done(); }
  // False, so that the awaiting routine goes on at once, when this one ends in its first slice.
  bool await_suspend(Handle parent) noexcept;
  void await_resume() const noexcept {}

 private:
  Handle handle_;
};

enum class WaitKind : uint8_t { None, FixedStep, Frame, ScaledTime, RealTime };

// What the scheduler knows of one started routine.
struct RoutineState : std::enable_shared_from_this<RoutineState> {
  Scheduler* scheduler = nullptr;
  Component* owner = nullptr;
  Routine root;
  std::coroutine_handle<> resumePoint;
  WaitKind wait = WaitKind::None;
  double until = 0;
  uint64_t waitId = 0;
  bool running = false;
  bool stopRequested = false;
  bool finished = false;
};

// What a caller keeps of a started routine (the `_C` fields): copyable, never owning.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  explicit RoutineHandle(std::weak_ptr<RoutineState> state) : state_(std::move(state)) {}

  bool Running() const {
    auto state = state_.lock();
    return state && !state->finished && !state->stopRequested;
  }
  explicit operator bool() const { return Running(); }
  std::shared_ptr<RoutineState> Lock() const { return state_.lock(); }
  void Reset() { state_.reset(); }

 private:
  std::weak_ptr<RoutineState> state_;
};

struct WaitAwaiter {
  WaitKind kind;
  double seconds;

  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

// Scaled game time; freezes at time scale 0.
inline WaitAwaiter Wait(double seconds) {
  return {WaitKind::ScaledTime, seconds};
}
// Real time; runs on at time scale 0.
inline WaitAwaiter WaitRealtime(double seconds) {
  return {WaitKind::RealTime, seconds};
}
inline WaitAwaiter NextFixedStep() {
  return {WaitKind::FixedStep, 0};
}
inline WaitAwaiter NextFrame() {
  return {WaitKind::Frame, 0};
}

}  // namespace engine
