#include "engine/ui/click_event.h"

#include <algorithm>

#include "engine/core/debug_log.h"

namespace engine {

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
  state_->listeners.emplace_back(id, std::make_shared<Listener>(std::move(listener)));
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

void ClickEvent::CallEach(ClickListeners& state,
                          const std::vector<ClickListeners::Entry>& snapshot) {
  for (const auto& [id, listener] : snapshot) {
    if (!state.alive) return;
    if (state.Has(id)) (*listener)();
  }
}

}  // namespace engine
