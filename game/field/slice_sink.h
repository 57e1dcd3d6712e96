#pragma once

#include "engine/scene/component.h"

namespace game {

// Drawing only: a slice that has lain on the floor a while sinks into it and shrinks, so a busy
// level's slices do not carpet the field. Its models move; the slice itself, which the game
// moves and recycles, does not. Put beside the SliceFly.
class SliceSink : public engine::Component {
 public:
  // Seconds on the floor before it starts to sink, and to sink from whole to gone.
  static constexpr float kRest = 1.2f;
  static constexpr float kSink = 1.8f;
  // How deep its models end, and how small.
  static constexpr float kDepth = 0.7f;
  static constexpr float kEndScale = 0.35f;

  void LateUpdate() override;

  // 0 while it flies or rests, up to 1 once it has sunk.
  float sunk() const { return sunk_; }

 private:
  void PlaceModels();

  float lying_ = 0;
  float sunk_ = 0;
};

}  // namespace game
