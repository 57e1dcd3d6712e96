#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/time/pool_allocator.h"
#include "engine/ui/click_connection.h"

namespace engine {

// The listeners of one event; shared with the connections that may remove theirs later. Lives,
// with its lists and listeners, in the running world's pool: pages that build their buttons
// afresh each time they open take their memory back from the buttons gone before.
struct ClickListeners {
  using Entry = std::pair<uint64_t, std::shared_ptr<std::function<void()>>>;
  using Entries = std::vector<Entry, PoolAllocator<Entry>>;

  explicit ClickListeners(RoutineFramePool* pool)
      : pool(pool), listeners(PoolAllocator<Entry>(pool)), snapshot(PoolAllocator<Entry>(pool)) {}

  RoutineFramePool* pool;
  Entries listeners;
  uint64_t nextId = 1;
  bool alive = true;  // false once the event is gone, so a running Invoke stops
  // The listeners as the outermost Invoke found them, kept so a click allocates nothing; an
  // Invoke from inside a listener takes a copy of its own.
  Entries snapshot;
  bool invoking = false;

  void Remove(uint64_t id);
  bool Has(uint64_t id) const;
};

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
  // The listener stays while the returned connection lives; an empty listener gets an empty
  // connection.
  [[nodiscard]] ClickConnection Connect(Listener listener);
  // Unknown ids are ignored.
  void RemoveListener(ListenerId id);
  void RemoveAllListeners();
  void Invoke();
  size_t listenerCount() const { return state_->listeners.size(); }

 private:
  void CallEach(ClickListeners& state, const ClickListeners::Entries& snapshot);
  std::shared_ptr<ClickListeners> state_;
};

}  // namespace engine
