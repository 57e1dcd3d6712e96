/*
 * Keeps a component's in-play flag in step with its own enabled state and its object's activity,
 * and runs the enable and disable hooks as these change. It also starts, stops and prunes the
 * component's routines through the scheduler, and hands messages to handlers by name. The owning
 * object must be set before the accessors, SetEnabled or StartRoutine are used, as they go through
 * it.
 */
#include "engine/scene/component.h"

#include <algorithm>

#include "engine/core/debug_log.h"
#include "engine/core/engine.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/time/scheduler.h"

namespace engine {

Component::~Component() {
  for (auto& state : routines_) state->scheduler->Stop(*state);
}

Transform& Component::transform() const {
  return gameObject_->transform();
}
World& Component::world() const {
  return gameObject_->world();
}
Engine& Component::engine() const {
  return gameObject_->engine();
}

// Swapping the list would drop the routine states it holds, so this happens only while it is
// empty.
void Component::UseListsFrom(RoutineFramePool* pool) {
  if (routines_.empty())
    routines_ = RoutineList(PoolAllocator<std::shared_ptr<RoutineState>>(pool));
}

void Component::SyncInPlay() {
  const bool was = inPlay_;
  inPlay_ = enabled_ && !destroyed_ && gameObject_->activeInHierarchy();
  // Only real changes pass: InPlayIndex::Add does not look for duplicates, so a repeated report
  // would list the component twice.
  if (inPlay_ == was) return;
  world().InPlayChanged(*this);
  InPlayChanged();
}

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  SyncInPlay();
  // On an inactive or unfinished object only the flags change; a later RunActivation calls
  // OnEnable.
  if (gameObject_->building_ || !gameObject_->activeInHierarchy()) return;
  if (enabled) {
    gameObject_->RunActivation(*this);
  } else if (enabledCalled_) {
    // Unlike deactivating the object, disabling a component leaves its routines running.
    enabledCalled_ = false;
    OnDisable();
  }
}

RoutineHandle Component::StartRoutine(Routine routine) {
  if (destroyed_ || !gameObject_->activeInHierarchy()) {
    DebugLog::Log("a routine cannot start on the inactive object " + gameObject_->name());
    return {};
  }
  DropFinishedRoutines();
  Scheduler& scheduler = engine().scheduler();
  auto state = scheduler.Create(*this, std::move(routine));
  // Listed before its first run, so a body that calls StopAllRoutines at once finds itself in the
  // list.
  scheduler.ownerListGrowth().Append(routines_, state);
  scheduler.RunFirst(*state);
  return RoutineHandle(state);
}

void Component::StopRoutine(RoutineHandle& handle) {
  if (auto state = handle.Lock()) state->scheduler->Stop(*state);
}

void Component::StopAllRoutines() {
  if (routines_.empty()) return;
  // Stopping ends frames whose locals may start routines here: those are not stopped, and the
  // list is moved aside rather than copied so a deactivation allocates nothing.
  auto stopping = std::move(routines_);
  routines_.clear();
  for (auto& state : stopping) state->scheduler->Stop(*state);
  if (routines_.empty()) {
    routines_ = std::move(stopping);
  } else {
    // With A and B stopped and C started meanwhile, the list becomes A, B, C; those not yet
    // finished stay until a later prune.
    routines_.insert(routines_.begin(), std::make_move_iterator(stopping.begin()),
                     std::make_move_iterator(stopping.end()));
  }
  DropFinishedRoutines();
}

size_t Component::RunningRoutineCount() const {
  return std::count_if(routines_.begin(), routines_.end(),
                       [](const auto& s) { return !s->finished && !s->stopRequested; });
}

void Component::DropFinishedRoutines() {
  std::erase_if(routines_, [](const auto& state) { return state->finished; });
}

void Component::OnMessage(std::string method, MessageHandler handler) {
  messages_.emplace_back(std::move(method), std::move(handler));
}

bool Component::Deliver(std::string_view method, const std::string& argument) {
  bool delivered = false;
  for (size_t i = 0; i < messages_.size(); ++i) {
    if (messages_[i].first != method) continue;
    // The handler is copied because it may register another, which can move the list's storage
    // while it runs.
    auto handler = messages_[i].second;
    handler(argument);
    delivered = true;
  }
  return delivered;
}

}  // namespace engine
