#pragma once

#include <optional>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/scene/component.h"
#include "engine/ui/rect_offset.h"

namespace game {

// Puts the stage's money anchor (the object it sits on) where a homing coin, which stops ten
// units short of it, is seen on the HUD's money counter through the battle camera, on the screen
// the game is laid out on: the 1080x1920 reference headless, for the automatic player and for
// headless records, so coins pay at the same step in every such run of a seed; a window's own
// screen otherwise (a record carries it, so it replays alike), placed again when it changes
// shape, so that coins end on the counter at the real screen's edge.
class MoneyAnchor : public engine::Component {
 public:
  // How far along the counter's line of sight a coin stops: deep enough that coins from
  // anywhere on the floor converge on the counter.
  static constexpr float kStopDepth = 100.0F;

  void Start() override;
  void Update() override;

  // The anchor's place for a screen of that size, or none without a camera or a money counter.
  static std::optional<glm::vec3> Place(glm::vec2 screenSize);

 private:
  void PlaceForTheScreen();

  glm::vec2 placedFor_{0};
  engine::RectOffset placedInsets_;
};

}  // namespace game
