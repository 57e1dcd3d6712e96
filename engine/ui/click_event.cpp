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
  state_ = std::allocate_shared<State>(PoolAllocator<State>(pool), pool);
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
  state_->listeners.emplace_back(
      id,
      std::allocate_shared<Listener>(PoolAllocator<Listener>(state_->pool), std::move(listener)));
  return id;
}

void ClickEvent::RemoveListener(ListenerId id) {
  std::erase_if(state_->listeners, [id](const auto& entry) { return entry.first == id; });
}

void ClickEvent::RemoveAllListeners() {
  state_->listeners.clear();
}

void ClickEvent::Invoke() {
  // Owned copies: a listener may remove itself or destroy this event's owner.
  const std::shared_ptr<State> state = state_;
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

void ClickEvent::CallEach(State& state, const Entries& snapshot) {
  for (const auto& [id, listener] : snapshot) {
    if (!state.alive) return;
    const bool stillListening =
        std::any_of(state.listeners.begin(), state.listeners.end(),
                    [id = id](const auto& entry) { return entry.first == id; });
    if (stillListening) (*listener)();
  }
}

}  // namespace engine
