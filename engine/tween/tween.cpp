/*
 * Forwards each call on a handle to the manager with the handle's id, once it is known that the
 * manager still exists; whether the id still names a live animation is decided there.
 */
#include "engine/tween/tween.h"

#include "engine/tween/tween_manager.h"

namespace engine {

bool Tween::IsActive() const {
  TweenManager* tweens = manager();
  return tweens && tweens->IsActive(id_);
}

void Tween::Kill() {
  if (TweenManager* tweens = manager()) tweens->Kill(id_);
}

Tween& Tween::SetEase(Ease ease) {
  if (TweenManager* tweens = manager()) tweens->SetEase(id_, ease);
  // Returned even when nothing was set, so a chain of calls works on an empty handle.
  return *this;
}

Tween& Tween::SetDelay(float seconds) {
  if (TweenManager* tweens = manager()) tweens->SetDelay(id_, seconds);
  return *this;
}

Tween& Tween::SetRealTime(bool realTime) {
  if (TweenManager* tweens = manager()) tweens->SetRealTime(id_, realTime);
  return *this;
}

Tween& Tween::OnComplete(TweenCallback callback) {
  if (TweenManager* tweens = manager()) tweens->SetOnComplete(id_, std::move(callback));
  return *this;
}

}  // namespace engine
