#pragma once

#include "engine/scene/component.h"
#include "engine/tween/tween.h"

namespace game {

// Drawing only: while a press holds focus fire, the HUD's aim marker stands under the finger
// with its disc shown and plays its animation; otherwise the disc is hidden. Put on the marker.
class AimMarkerTracker : public engine::Component {
 public:
  // The disc's alpha while shown.
  static constexpr float kDiscAlpha = 0.3f;

  void Update() override;

 private:
  void Show(bool shown);
  void FollowPointer();

  bool shown_ = false;
  engine::Tween disc_T;
};

}  // namespace game
