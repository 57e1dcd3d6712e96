/*
 * Keeps click listeners in a shared state and calls them from a snapshot, so that listeners may
 * change the list or destroy the event during the call. Invoke holds the state for its whole run,
 * while CallEach checks before each call that the event and the listener are still there.
 */
#include "engine/ui/click_event.h"

#include <algorithm>

#include "engine/core/debug_log.h"
#include "engine/core/engine.h"
#include "engine/scene/world.h"

namespace engine {
namespace {

RoutineFramePool* RunningWorldPool() {
  Engine* engine = Engine::CurrentOrNull();
  return engine ? engine->world().objectPool() : nullptr;
}

}  // namespace

ClickEvent::ClickEvent() {
  RoutineFramePool* pool = RunningWorldPool();
  state_ = std::allocate_shared<ClickListeners>(PoolAllocator<ClickListeners>(pool), pool);
}

void ClickListeners::Remove(uint64_t id) {
  std::erase_if(listeners, [id](const Entry& entry) { return entry.first == id; });
}

bool ClickListeners::Has(uint64_t id) const {
  return std::any_of(listeners.begin(), listeners.end(),
                     [id](const Entry& entry) { return entry.first == id; });
}

ClickEvent::~ClickEvent() {
  state_->alive = false;
}

ClickEvent::ListenerId ClickEvent::AddListener(Listener listener) {
  if (!listener) {
    DebugLog::Log("ClickEvent::AddListener: an empty listener is not added");
    return 0;
  }
  const ListenerId id = state_->nextId++;
  // Shared ownership lets snapshots copy pointers instead of functions, and keeps a listener alive
  // while it runs even if it removes itself.
  state_->listeners.emplace_back(
      id,
      std::allocate_shared<Listener>(PoolAllocator<Listener>(state_->pool), std::move(listener)));
  return id;
}

ClickConnection ClickEvent::Connect(Listener listener) {
  const ListenerId id = AddListener(std::move(listener));
  if (id == 0) return {};
  return ClickConnection(state_, id);
}

void ClickEvent::RemoveListener(ListenerId id) {
  state_->Remove(id);
}

void ClickEvent::RemoveAllListeners() {
  state_->listeners.clear();
}

void ClickEvent::Invoke() {
  // Owned copies: a listener may remove itself or destroy this event's owner.
  const std::shared_ptr<ClickListeners> state = state_;
  // The outer call is still iterating over the kept snapshot, so reassigning it here would
  // invalidate that loop.
  if (state->invoking) {
    const auto snapshot = state->listeners;
    CallEach(*state, snapshot);
    return;
  }
  state->invoking = true;
  state->snapshot.assign(state->listeners.begin(), state->listeners.end());
  CallEach(*state, state->snapshot);
  state->snapshot.clear();
  state->invoking = false;
}

void ClickEvent::CallEach(ClickListeners& state, const ClickListeners::Entries& snapshot) {
  for (const auto& [id, listener] : snapshot) {
    if (!state.alive) return;
    // The snapshot may be out of date: if listener 1 removes listener 2, id 2 is still in the
    // snapshot but no longer in the list, and is skipped.
    if (state.Has(id)) (*listener)();
  }
}

}  // namespace engine
