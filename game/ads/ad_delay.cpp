#include "game/ads/ad_delay.h"

#include "engine/core/debug_log.h"
#include "engine/scene/component.h"
#include "game/ui/coroutine_manager.h"

namespace game {
namespace {

engine::Routine WaitThen(double seconds, std::function<void()> action) {
  co_await engine::WaitRealtime(seconds);
  action();
}

}  // namespace

void RunAfterRealtime(double seconds, std::function<void()> action, engine::Component* fallback) {
  engine::Component* host = CoroutineManager::InstanceOrNull();
  if (!host || !host->isActiveAndEnabled()) host = fallback;
  if (!host || !host->isActiveAndEnabled()) {
    engine::DebugLog::Log("==>Arpu: no host for the delayed advert callback; it runs now");
    action();
    return;
  }
  host->StartRoutine(WaitThen(seconds, std::move(action)));
}

}  // namespace game
