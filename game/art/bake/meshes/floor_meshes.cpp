#include "game/art/bake/meshes/floor_meshes.h"

#include <string>

#include "game/art/bake/meshes/mesh_builder.h"

namespace game::art {
namespace {

// Wide enough to reach past the screen's edges at the far end of the view; one pattern repeat
// per cell, so the scroll shows.
constexpr float kFloorWidth = 50;
constexpr float kCell = 5;
const Rgba kWhite{255, 255, 255, 255};

// A grid of textured cells lying face up on y = 0 from z0 to z1.
engine::Mesh Grid(const std::string& name, float z0, float z1) {
  MeshBuilder m(name);
  for (float z = z0; z < z1 - 0.01f; z += kCell) {
    for (float x = -kFloorWidth / 2; x < kFloorWidth / 2 - 0.01f; x += kCell) {
      m.TexturedQuad({x, 0, z}, {x, 0, z + kCell}, {x + kCell, 0, z + kCell}, {x + kCell, 0, z},
                     kWhite);
    }
  }
  return std::move(m).Build();
}

engine::Mesh Decal(const std::string& name, float width, float length, float height) {
  MeshBuilder m(name);
  m.TexturedQuad({-width / 2, height, -length / 2}, {-width / 2, height, length / 2},
                 {width / 2, height, length / 2}, {width / 2, height, -length / 2}, kWhite);
  return std::move(m).Build();
}

}  // namespace

engine::Mesh MakeFloor() {
  return Grid("floor", 0, 100);
}

engine::Mesh MakeFloorTile() {
  return Grid("floor_tile", -25, 25);
}

engine::Mesh MakeWind() {
  return Decal("wind", 22, 26, 0);
}

engine::Mesh MakeTargetRing() {
  return Decal("target_ring", 3.2f, 3.2f, 0.06f);
}

}  // namespace game::art
