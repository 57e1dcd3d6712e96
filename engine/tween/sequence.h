#pragma once

#include <functional>

#include "engine/tween/tween.h"

namespace engine {

// A handle to a sequence: animations, intervals and callbacks run one after the other, or
// together with the previous one when joined. It is built in the frame it is created; once it
// has begun, appending is refused. The animations put in it follow the sequence's clock and no
// longer run on their own; killing the sequence kills them.
class Sequence : public Tween {
 public:
  Sequence() = default;

  // The animation starts when everything before it has ended; its own delay leads it.
  Sequence& Append(const Tween& animation);
  // The animation starts together with the last thing added.
  Sequence& Join(const Tween& animation);
  Sequence& AppendInterval(float seconds);
  Sequence& AppendCallback(TweenCallback callback);

  Sequence& SetDelay(float seconds) {
    Tween::SetDelay(seconds);
    return *this;
  }
  Sequence& SetRealTime(bool realTime = true) {
    Tween::SetRealTime(realTime);
    return *this;
  }
  Sequence& OnComplete(TweenCallback callback) {
    Tween::OnComplete(std::move(callback));
    return *this;
  }

 private:
  friend class TweenManager;
  using Tween::Tween;
};

}  // namespace engine
