#include "game/art/bake/meshes/ninja_meshes.h"

#include "game/art/bake/meshes/mesh_builder.h"

namespace game::art {
namespace {

using glm::vec3;

// Greys in the rank run: the cloth is the rank colour a little darkened, the band and scarf
// the rank colour itself, so the two read apart in any rank.
const Rgba kCloth{224, 224, 224, 255};
const Rgba kBand{255, 255, 255, 255};
const Rgba kInk = Colour(palette::kInk);
const Rgba kSkin{242, 201, 160, 255};
const Rgba kGoldTrim = Colour(palette::kGold);

// A scarf or headband tail fluttering back (towards -z) and down from `root`.
void AddTail(MeshBuilder& m, vec3 root, float side, float length) {
  m.Box({root + vec3(side * 0.12f, -length * 0.25f, -length * 0.45f), vec3(0.2f, 0.05f, length),
         vec3(-30, side * 12, side * 8)},
        Solid(kBand));
}

}  // namespace

engine::Mesh MakeNinjaBody() {
  MeshBuilder m("ninja_body");
  const FacePaint cloth = [](const vec3& unit) { return Shade(kCloth, 1 + unit.y * 0.15f); };
  m.Capsule({{0, 0.82f, 0}, vec3(1.05f, 1.0f, 0.95f)}, 0.6f, 8, 6, cloth);
  for (float side : {-1.0f, 1.0f}) {
    m.Capsule({{side * 0.6f, 1.0f, 0.05f}, vec3(0.32f), vec3(0, 0, side * 18)}, 0.9f, 6, 4, cloth);
  }
  // The scarf round the neck, its two tails streaming back towards the camera.
  m.Cylinder({{0, 1.45f, 0}, vec3(0.82f, 0.22f, 0.78f)}, 8, Solid(kBand), 0.92f);
  AddTail(m, {0, 1.42f, -0.35f}, -1, 0.9f);
  AddTail(m, {0, 1.35f, -0.35f}, 1, 0.7f);
  m.NextRun();
  m.Cylinder({{0, 0.72f, 0}, vec3(1.08f, 0.16f, 0.98f)}, 8, Solid(kInk));
  m.Box({{0, 0.72f, 0.5f}, vec3(0.2f, 0.18f, 0.06f)}, Solid(kGoldTrim));
  for (float side : {-1.0f, 1.0f}) {
    m.Sphere({{side * 0.28f, 0.1f, 0.05f}, vec3(0.36f, 0.22f, 0.5f)}, 6, 4, Solid(kInk));
    m.Sphere({{side * 0.78f, 0.62f, 0.1f}, vec3(0.26f)}, 5, 4, Solid(kSkin));
  }
  return std::move(m).Build();
}

engine::Mesh MakeNinjaHead() {
  MeshBuilder m("ninja_head");
  // The hood, then the headband round its brow with the knot's tails at the back.
  m.Sphere({{0, 0.3f, 0}, vec3(0.95f, 0.9f, 0.92f)}, 9, 6,
           [](const vec3& unit) { return Shade(kCloth, 1 + unit.y * 0.15f); });
  m.Cylinder({{0, 0.45f, 0}, vec3(0.98f, 0.16f, 0.95f)}, 9, Solid(kBand));
  m.Sphere({{0, 0.45f, -0.48f}, vec3(0.2f)}, 5, 3, Solid(kBand));
  AddTail(m, {0, 0.45f, -0.5f}, -1, 0.75f);
  AddTail(m, {0, 0.42f, -0.5f}, 1, 0.6f);
  m.NextRun();
  // The face in the hood's opening, the mask band across it and the eyes on the band.
  m.Sphere({{0, 0.28f, 0.2f}, vec3(0.7f, 0.42f, 0.6f)}, 8, 4, Solid(kSkin));
  m.Box({{0, 0.3f, 0.45f}, vec3(0.72f, 0.14f, 0.1f)}, Solid(kInk));
  for (float side : {-1.0f, 1.0f}) {
    m.Sphere({{side * 0.15f, 0.3f, 0.5f}, vec3(0.12f, 0.09f, 0.05f)}, 5, 3,
             Solid({255, 255, 255, 255}));
  }
  return std::move(m).Build();
}

}  // namespace game::art
