#pragma once

#include "engine/render/mesh_renderer.h"
#include "engine/scene/ref.h"
#include "game/core/mono_singleton.h"

namespace game {

// The world round the floor, drawing only: the far scenery, the props beside the floor (they
// ride it), and the camera's sky and fog, all dressed for the map the title screen picks.
class MapScenery : public MonoSingleton<MapScenery> {
 public:
  // Stands still beyond the floor's end.
  engine::Ref<engine::MeshRenderer> backdrop;
  // On the floor, so it scrolls and snaps back with it.
  engine::Ref<engine::MeshRenderer> sideProps;
  int map = 0;

  // Dressed once the scene, camera and all, is built.
  void Start() override;
  // Puts on map `ix`'s scenery, sky and fog; an unknown map keeps the current one.
  void Dress(int ix);
};

}  // namespace game
