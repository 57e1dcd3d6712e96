#include "game/art/bake/meshes/ninja_meshes.h"

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "game/art/bake/meshes/mesh_builder.h"

namespace game::art {
namespace {

using glm::vec3;

// The first run is what the rank colours: headband, knot tails, scarf and belt, white here so
// they take the rank's colour itself. Everything else keeps its own colour in the second run,
// so the suit stays bright at every rank and the rank reads from the band and scarf alone.
const Rgba kRankTrim{255, 255, 255, 255};
// A bright indigo suit: a ninja's colour, lighter than the ink outlines and apart from every
// rank colour in lightness or hue.
const Rgba kSuit{62, 78, 168, 255};
const Rgba kInk = Colour(palette::kInk);
const Rgba kSkin{242, 201, 160, 255};
const Rgba kGoldTrim = Colour(palette::kGold);
const Rgba kEyeWhite{255, 255, 255, 255};

FacePaint SuitPaint() {
  return [](const vec3& unit) { return Shade(kSuit, 1 + unit.y * 0.25f); };
}

// A ribbon of the rank's colour from `root` along `direction` (its length along the box's z),
// flat side up: the headband's and the scarf's tails fluttering out behind and to the side.
void AddRibbon(MeshBuilder& m, vec3 root, vec3 direction, float length, float width) {
  const vec3 d = glm::normalize(direction);
  const float pitch = -glm::degrees(std::asin(d.y));
  const float yaw = glm::degrees(std::atan2(d.x, d.z));
  m.Box({root + d * (length / 2), vec3(width, 0.05f, length), vec3(pitch, yaw, 0)},
        Solid(kRankTrim));
}

}  // namespace

engine::Mesh MakeNinjaBody() {
  MeshBuilder m("ninja_body");
  // Rank run: the scarf round the neck with its two tails streaming back, and the belt.
  m.Cylinder({{0, 1.45f, 0}, vec3(0.86f, 0.26f, 0.82f)}, 8, Solid(kRankTrim), 0.92f);
  AddRibbon(m, {0.15f, 1.42f, -0.4f}, {0.9f, -0.25f, -0.7f}, 0.85f, 0.22f);
  m.Cylinder({{0, 0.72f, 0}, vec3(1.1f, 0.18f, 1.0f)}, 8, Solid(kRankTrim));
  m.NextRun();
  // The suit: a rounded body with arms raised a little for the throw.
  m.Capsule({{0, 0.82f, 0}, vec3(1.05f, 1.0f, 0.95f)}, 0.6f, 8, 6, SuitPaint());
  for (float side : {-1.0f, 1.0f}) {
    m.Capsule({{side * 0.6f, 1.0f, 0.05f}, vec3(0.32f), vec3(0, 0, side * 18)}, 0.9f, 6, 4,
              SuitPaint());
    // Dark shins and feet, so the legs part from the body.
    m.Sphere({{side * 0.28f, 0.12f, 0.05f}, vec3(0.38f, 0.26f, 0.52f)}, 6, 4, Solid(kInk));
    m.Sphere({{side * 0.78f, 0.62f, 0.1f}, vec3(0.26f)}, 5, 4, Solid(kSkin));
  }
  m.Box({{0, 0.72f, 0.52f}, vec3(0.22f, 0.2f, 0.06f)}, Solid(kGoldTrim));
  // A short sword slung across the back, its hilt over the right shoulder as the camera sees
  // it: the silhouette that says ninja from behind.
  m.Box({{0.1f, 1.05f, -0.5f}, vec3(0.14f, 1.3f, 0.1f), vec3(0, 0, -35)}, Solid(kInk));
  m.Box({{0.47f, 1.58f, -0.5f}, vec3(0.3f, 0.07f, 0.14f), vec3(0, 0, -35)}, Solid(kGoldTrim));
  m.Box({{0.6f, 1.77f, -0.5f}, vec3(0.1f, 0.3f, 0.1f), vec3(0, 0, -35)},
        Solid(Shade(kInk, 1.8f)));
  return std::move(m).Build();
}

engine::Mesh MakeNinjaHead() {
  MeshBuilder m("ninja_head");
  // Rank run: the headband round the brow, its knot at the back and the knot's two tails.
  m.Cylinder({{0, 0.45f, 0}, vec3(0.99f, 0.2f, 0.96f)}, 9, Solid(kRankTrim));
  m.Sphere({{0, 0.45f, -0.5f}, vec3(0.26f)}, 5, 3, Solid(kRankTrim));
  for (float side : {-1.0f, 1.0f}) {
    AddRibbon(m, {side * 0.08f, 0.42f, -0.6f}, {side * 0.5f, -0.45f + side * 0.1f, -0.75f},
              0.62f + side * 0.06f, 0.15f);
  }
  m.NextRun();
  // The hood in the suit's colour, with the face in its opening: the eyes between the mask
  // below and the hood above.
  m.Sphere({{0, 0.3f, 0}, vec3(0.95f, 0.9f, 0.92f)}, 9, 6, SuitPaint());
  m.Box({{0, 0.3f, 0.43f}, vec3(0.66f, 0.2f, 0.12f)}, Solid(kSkin));
  m.Sphere({{0, 0.08f, 0.26f}, vec3(0.78f, 0.4f, 0.6f)}, 8, 4, Solid(kInk));
  for (float side : {-1.0f, 1.0f}) {
    m.Sphere({{side * 0.15f, 0.3f, 0.5f}, vec3(0.14f, 0.11f, 0.05f)}, 5, 3, Solid(kEyeWhite));
    m.Sphere({{side * 0.14f, 0.3f, 0.53f}, vec3(0.06f, 0.07f, 0.03f)}, 4, 3, Solid(kInk));
  }
  return std::move(m).Build();
}

}  // namespace game::art
