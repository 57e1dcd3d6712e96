#include "game/art/bake/meshes/floor_meshes.h"

#include <string>

#include "game/art/bake/meshes/mesh_builder.h"

namespace game::art {
namespace {

// Wide enough that its sides reach the screen's edges only deep in the fog; one pattern repeat
// per cell, so the scroll shows.
constexpr float kFloorWidth = 60;
// The floor runs on under the fog, past where it is wholly hidden, even after it has scrolled a
// whole tile toward the ninjas; no farther, since beyond that it is only haze-coloured pixels.
constexpr float kFloorLength = 135;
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
  return Grid("floor", 0, kFloorLength);
}

engine::Mesh MakeFloorTile() {
  return Grid("floor_tile", -25, 25);
}

// Loose streaks over a 22 x 26 area rather than one sheet across it: the layer is see-through
// almost everywhere, and a software rasteriser pays for every blended pixel of a sheet.
engine::Mesh MakeWind() {
  struct Streak {
    float x, z, length;
  };
  static constexpr Streak kStreaks[] = {
      {-9.5f, -11, 6},   {-6.8f, 2, 5}, {-4.1f, -6, 7}, {-1.6f, 7, 5},  {0.9f, -12, 6},
      {3.2f, -2, 8},     {5.6f, 5, 5},  {8.1f, -9, 6},  {9.8f, 3, 7},   {-8.2f, 8, 4},
      {-2.9f, -1, 4.5f}, {6.9f, -5, 4}, {2.1f, 9, 4},   {-5.4f, -12, 5}};
  // The curl at a streak's head needs some breadth to read.
  constexpr float kWidth = 1.0f;
  MeshBuilder m("wind");
  for (const Streak& streak : kStreaks) {
    const float x0 = streak.x - kWidth / 2, x1 = streak.x + kWidth / 2;
    const float z0 = streak.z, z1 = streak.z + streak.length;
    // u runs along the streak (the way the wind blows), v across it.
    m.TexturedQuad({x1, 0, z0}, {x0, 0, z0}, {x0, 0, z1}, {x1, 0, z1}, kWhite);
  }
  return std::move(m).Build();
}

engine::Mesh MakeTargetRing() {
  return Decal("target_ring", 3.2f, 3.2f, 0.06f);
}

}  // namespace game::art
