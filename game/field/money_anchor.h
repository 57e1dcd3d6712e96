#pragma once

#include <optional>

#include <glm/vec3.hpp>

#include "engine/scene/component.h"

namespace game {

// Puts the stage's money anchor (the object it sits on) where a homing coin, which stops ten
// units short of it, is seen on the HUD's money counter through the battle camera. Derived from
// the camera and the counter on the 1080x1920 reference screen, whatever the window, so that
// coins pay at the same step in every run of a seed.
class MoneyAnchor : public engine::Component {
 public:
  // How far along the counter's line of sight a coin stops: deep enough that coins from
  // anywhere on the floor converge on the counter.
  static constexpr float kStopDepth = 100.0F;

  void Start() override;

  // The anchor's place, or none without a camera or a money counter.
  static std::optional<glm::vec3> Place();
};

}  // namespace game
