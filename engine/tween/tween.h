#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/tween/ease.h"
#include "engine/tween/tween_callback.h"

namespace engine {

class TweenManager;

// Names one animation in its manager; the generation tells a reused slot from the old one.
struct TweenId {
  uint32_t slot = 0;
  uint32_t generation = 0;
};

// What a caller keeps of a started animation or sequence (the `_T` fields): copyable and never
// owning. It reads as inactive once the animation has ended, was killed, or its owner is gone;
// every call on such a handle, or on an empty one, does nothing.
//
// Delay and time mode count only before the first advance, the frame after creation, which is
// where game code sets them: right after creating the animation.
class Tween {
 public:
  Tween() = default;

  bool IsActive() const;
  // Stops at once without completing: the value stays where it is and no callback runs.
  void Kill();

  Tween& SetEase(Ease ease);
  Tween& SetDelay(float seconds);
  // Real time goes on at time scale 0; the default is scaled game time.
  Tween& SetRealTime(bool realTime = true);
  // Replaces the completion callback; it runs once, after the end value is written.
  Tween& OnComplete(TweenCallback callback);

 protected:
  friend class TweenManager;
  friend class Sequence;
  Tween(TweenManager& manager, std::weak_ptr<const void> managerLife, TweenId id)
      : manager_(&manager), managerLife_(std::move(managerLife)), id_(id) {}

  // Null for an empty handle and once the manager is gone.
  TweenManager* manager() const { return managerLife_.expired() ? nullptr : manager_; }
  TweenId id() const { return id_; }

 private:
  TweenManager* manager_ = nullptr;
  std::weak_ptr<const void> managerLife_;
  TweenId id_;
};

}  // namespace engine
