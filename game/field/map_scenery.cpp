#include "game/field/map_scenery.h"

#include <memory>
#include <string>

#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "game/art/map_worlds.h"
#include "game/art/mesh_names.h"

namespace game {
namespace {

// The palette's sRGB values, as the renderer takes colours.
glm::vec4 AsColour(art::palette::Rgb colour) {
  return {colour.red(), colour.green(), colour.blue(), 1};
}

}  // namespace

void MapScenery::Start() {
  Dress(map);
}

void MapScenery::Dress(int ix) {
  if (ix < 0 || ix >= art::kWorldMaps) return;
  map = ix;
  if (backdrop) backdrop->mesh = std::make_shared<engine::Mesh>(art::BackdropMeshName(ix));
  if (sideProps) sideProps->mesh = std::make_shared<engine::Mesh>(art::SidePropsMeshName(ix));
  engine::Camera* camera = engine::Camera::main();
  if (!camera) return;
  const art::worlds::World& world = art::worlds::kWorlds[static_cast<size_t>(ix)];
  // Below the horizon, where neither floor nor scenery reaches, the haze goes on.
  camera->backgroundColor = AsColour(world.horizon);
  camera->sky = {true, AsColour(world.skyTop), AsColour(world.horizon)};
  camera->fog = {true, AsColour(world.horizon), art::worlds::kFogStart, art::worlds::kFogEnd};
}

}  // namespace game
