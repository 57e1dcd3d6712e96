#pragma once

#include <memory>

#include <glm/vec2.hpp>

#include "engine/render/sprite.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/ui/image.h"

namespace game {

class PlayerController;

// Drawing only: while its ninja's gauge is full the gauge turns gold, glows and beats, so the
// moment a release throws three volleys reads at a glance. The gauge shows only while the battle's
// HUD does: the title screen's ninjas carry none.
class PowerGaugeGlow : public engine::Component {
 public:
  engine::Ref<PlayerController> ninja;
  engine::Ref<engine::Image> fill;
  engine::Ref<engine::Image> back;
  std::shared_ptr<const engine::Sprite> fullFill;
  std::shared_ptr<const engine::Sprite> glowBack;
  // The glow's size: larger than the track, so it shows round it.
  glm::vec2 glowSize{0};

  void Start() override;
  void LateUpdate() override;

 private:
  void Show(bool full);
  void FollowTheHud();

  bool shown_ = false;
  float restScale_ = 1;
  std::shared_ptr<const engine::Sprite> plainFill_;
  std::shared_ptr<const engine::Sprite> plainBack_;
  glm::vec2 plainBackSize_{0};
};

}  // namespace game
