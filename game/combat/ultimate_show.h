#pragma once

#include <vector>

#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/trail_renderer.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/ui/image.h"

namespace game {

// Drawing only: what the ultimate looks like beyond its blade. A flash where it is launched, a
// broad streak behind it, a shake of the drawn view as it leaves and at every strike. The shake
// moves the camera's drawn offset, never the camera the touches and the aim go through. Between
// flights the blade rests behind the ninjas, in view of the low battle camera: it is not drawn
// there.
class UltimateShow : public engine::Component {
 public:
  engine::Ref<engine::TrailRenderer> streak;
  std::vector<engine::Ref<engine::ParticleSystem>> launchFlashes;
  // What draws the blade, its picture and its ghost copies.
  std::vector<engine::Ref<engine::MeshRenderer>> bladeModels;
  engine::Ref<engine::Image> bladePicture;

  // A strike: the view jolts.
  void Kick();
  void LateUpdate() override;
  void OnDisable() override;

 private:
  void Begin(double now);
  void End();
  float Shake(double now) const;
  void ShowBlade(bool shown);

  bool flying_ = false;
  bool bladeShown_ = true;
  double launchedAt_ = 0;
  double kickedAt_ = -1e9;
};

}  // namespace game
