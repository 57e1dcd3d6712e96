#include "game/ads/ad_delay.h"

#include <utility>

#include "engine/core/debug_log.h"
#include "engine/scene/component.h"
#include "game/ui/coroutine_manager.h"

namespace game {
namespace {

// An action without an owner always runs.
struct Owner {
  std::weak_ptr<const void> watched;
  bool owned = false;

  bool Alive() const { return !owned || !watched.expired(); }
};

// The owner rides in the routine's frame rather than in a wrapping closure, which would be
// too large for the function's own buffer and cost an allocation per advert shown.
void RunIfAlive(const Owner& owner, const std::function<void()>& action) {
  if (owner.Alive()) action();
}

engine::Routine WaitThen(double seconds, std::function<void()> action, Owner owner) {
  co_await engine::WaitRealtime(seconds);
  RunIfAlive(owner, action);
}

void Schedule(double seconds, std::function<void()> action, engine::Component* fallback,
              Owner owner) {
  engine::Component* host = CoroutineManager::InstanceOrNull();
  if (!host || !host->isActiveAndEnabled()) host = fallback;
  if (!host || !host->isActiveAndEnabled()) {
    engine::DebugLog::Log("==>Arpu: no host for the delayed advert callback; it runs now");
    RunIfAlive(owner, action);
    return;
  }
  host->StartRoutine(WaitThen(seconds, std::move(action), std::move(owner)));
}

}  // namespace

void RunAfterRealtime(double seconds, std::function<void()> action, engine::Component* fallback) {
  Schedule(seconds, std::move(action), fallback, Owner{});
}

void RunAfterRealtimeWhileAlive(std::weak_ptr<const void> owner, double seconds,
                                std::function<void()> action, engine::Component* fallback) {
  Schedule(seconds, std::move(action), fallback, Owner{std::move(owner), true});
}

}  // namespace game
