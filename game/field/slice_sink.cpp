/*
 * Counts the time since the SliceFly beside it last worked and turns it into a value from 0 to 1
 * that lowers and shrinks the child models. When the slice works again the count drops to zero,
 * which puts the models back at full size.
 */
#include "game/field/slice_sink.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/scene/game_object.h"
#include "game/field/slice_fly.h"

namespace game {

void SliceSink::LateUpdate() {
  const auto* fly = gameObject().GetComponent<SliceFly>();
  if (!fly || fly->isWorking) {
    lying_ = 0;
  } else {
    lying_ += static_cast<float>(engine::Engine::Current().clock().deltaTime());
  }
  // After 2.1 seconds this is (2.1 - 1.2) / 1.8 = 0.5.
  const float sunk = std::clamp((lying_ - kRest) / kSink, 0.0f, 1.0f);
  // The clamp gives exactly 0 or 1 at the ends, so resting and sunken slices skip the work.
  if (sunk == sunk_) return;
  sunk_ = sunk;
  PlaceModels();
}

void SliceSink::PlaceModels() {
  // Eased in, so it settles before it goes under.
  const float depth = sunk_ * sunk_;
  // With sunk_ at 0.5, depth is 0.25: the models sit 0.175 lower at a scale of 0.8375.
  const float scale = 1.0f + (kEndScale - 1.0f) * depth;
  engine::Transform& self = transform();
  for (size_t i = 0; i < self.childCount(); ++i) {
    engine::Transform& model = self.GetChild(i);
    model.SetLocalPosition({0, -kDepth * depth, 0});
    model.SetLocalScale(glm::vec3(scale));
  }
}

}  // namespace game
