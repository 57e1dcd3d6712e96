#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/time/pool_allocator.h"

namespace engine {

// Click listeners, called in the order they were added.
//
// A listener may add or remove listeners, or destroy the button it listens to, while the event
// runs: listeners removed on the way are not called, listeners added on the way wait for the
// next Invoke, and once the event itself is destroyed (with its button) no further listener is
// called.
class ClickEvent {
 public:
  using Listener = std::function<void()>;
  using ListenerId = uint64_t;

  ClickEvent();
  ~ClickEvent();
  ClickEvent(const ClickEvent&) = delete;
  ClickEvent& operator=(const ClickEvent&) = delete;

  ListenerId AddListener(Listener listener);
  // Unknown ids are ignored.
  void RemoveListener(ListenerId id);
  void RemoveAllListeners();
  void Invoke();
  size_t listenerCount() const { return state_->listeners.size(); }

 private:
  using Entry = std::pair<ListenerId, std::shared_ptr<Listener>>;
  using Entries = std::vector<Entry, PoolAllocator<Entry>>;
  // Lives, with its lists and listeners, in the running world's pool: pages that build their
  // buttons afresh each time they open take their memory back from the buttons gone before.
  struct State {
    explicit State(RoutineFramePool* pool)
        : pool(pool), listeners(PoolAllocator<Entry>(pool)), snapshot(PoolAllocator<Entry>(pool)) {}
    RoutineFramePool* pool;
    Entries listeners;
    ListenerId nextId = 1;
    bool alive = true;  // false once the event is gone, so a running Invoke stops
    // The listeners as the outermost Invoke found them, kept so a click allocates nothing; an
    // Invoke from inside a listener takes a copy of its own.
    Entries snapshot;
    bool invoking = false;
  };
  void CallEach(State& state, const Entries& snapshot);
  std::shared_ptr<State> state_;
};

}  // namespace engine
