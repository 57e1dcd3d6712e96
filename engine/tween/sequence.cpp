/*
 * Passes each building step to the manager by id; Append and Join share one manager call and
 * differ only in its last flag. A handle without a manager skips the step and still returns itself
 * for chaining.
 */
#include "engine/tween/sequence.h"

#include "engine/tween/tween_manager.h"

namespace engine {

Sequence& Sequence::Append(const Tween& animation) {
  if (TweenManager* tweens = manager()) tweens->Append(id(), animation.id(), false);
  return *this;
}

Sequence& Sequence::Join(const Tween& animation) {
  if (TweenManager* tweens = manager()) tweens->Append(id(), animation.id(), true);
  return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
  if (TweenManager* tweens = manager()) tweens->AppendInterval(id(), seconds);
  return *this;
}

Sequence& Sequence::AppendCallback(TweenCallback callback) {
  if (TweenManager* tweens = manager()) tweens->AppendCallback(id(), std::move(callback));
  return *this;
}

}  // namespace engine
