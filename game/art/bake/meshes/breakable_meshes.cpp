#include "game/art/bake/meshes/breakable_meshes.h"

#include <cmath>
#include <numbers>

#include "game/art/bake/meshes/mesh_builder.h"

namespace game::art {
namespace {

using glm::vec2;
using glm::vec3;

constexpr float kPi = std::numbers::pi_v<float>;
const Rgba kClay{201, 120, 72, 255};
const Rgba kGlaze{62, 123, 190, 255};

// Terracotta with a glazed band and a zigzag round the belly, so the jar reads as a jar.
FacePaint JarPaint() {
  return [](const vec3& unit) {
    const float zig = 0.05f * std::abs(std::sin(std::atan2(unit.z, unit.x) * 6));
    const bool band = unit.y > 0.48f + zig && unit.y < 0.72f + zig;
    return band ? kGlaze : Shade(kClay, 0.9f + unit.y * 0.12f);
  };
}

const std::vector<vec2>& JarProfile() {
  static const std::vector<vec2> profile = {{0, 0},         {0.55f, 0},    {0.85f, 0.4f},
                                            {0.92f, 0.8f},  {0.7f, 1.25f}, {0.42f, 1.45f},
                                            {0.52f, 1.62f}, {0.38f, 1.66f}};
  return profile;
}

}  // namespace

engine::Mesh MakeJar() {
  MeshBuilder m("jar");
  // Unit paint coordinates: the profile spans 0..1.66 in height, so scale to about 0..1.
  const FacePaint paint = JarPaint();
  m.Lathe({}, JarProfile(), 10, [paint](const vec3& unit) {
    return paint({unit.x, unit.y / 1.66f, unit.z});
  });
  // A paper charm sealed on the front, towards the camera.
  m.Box({{0, 0.95f, -0.86f}, vec3(0.34f, 0.5f, 0.04f), vec3(-8, 0, 0)},
        Solid(Colour(palette::kPaper)));
  m.Box({{0, 0.98f, -0.89f}, vec3(0.12f, 0.3f, 0.02f), vec3(-8, 0, 0)},
        Solid(Colour(palette::kCrimson)));
  return std::move(m).Build();
}

engine::Mesh MakeBrokenJar() {
  MeshBuilder m("jar_broken");
  const FacePaint paint = JarPaint();
  m.Lathe({}, {{0, 0}, {0.55f, 0}, {0.85f, 0.4f}, {0.9f, 0.62f}}, 10, [paint](const vec3& unit) {
    // The cap at the break is the jar's dark inside.
    if (unit.y > 0.6f && std::hypot(unit.x, unit.z) < 0.85f) return Shade(kClay, 0.35f);
    return paint({unit.x, unit.y / 1.66f, unit.z});
  });
  // Jagged teeth standing up round the break.
  for (int tooth = 0; tooth < 10; ++tooth) {
    const float a0 = 2 * kPi * tooth / 10, a1 = 2 * kPi * (tooth + 1) / 10;
    const float mid = (a0 + a1) / 2, height = tooth % 3 ? 0.25f : 0.42f;
    const vec3 p0{0.9f * std::cos(a0), 0.62f, 0.9f * std::sin(a0)};
    const vec3 p1{0.9f * std::cos(a1), 0.62f, 0.9f * std::sin(a1)};
    const vec3 tip{0.86f * std::cos(mid), 0.62f + height, 0.86f * std::sin(mid)};
    m.Triangle(p0, p1, tip, Shade(kClay, 0.95f), vec3(0, 0.7f, 0));
  }
  // Shards scattered on the floor.
  for (int shard = 0; shard < 5; ++shard) {
    const float a = 2 * kPi * shard / 5 + 0.4f;
    m.Box({{1.35f * std::cos(a), 0.05f, 1.35f * std::sin(a)},
           vec3(0.4f, 0.08f, 0.28f),
           vec3(8, glm::degrees(a) * 2, 12)},
          Solid(shard % 2 ? kGlaze : kClay));
  }
  return std::move(m).Build();
}

engine::Mesh MakeBomb() {
  MeshBuilder m("bomb");
  const Rgba shell{52, 56, 82, 255};
  m.Sphere({{0, 0.85f, 0}, vec3(1.6f)}, 10, 7,
           [shell](const vec3& unit) { return Shade(shell, 1 + unit.y * 0.4f); });
  m.Sphere({{-0.35f, 1.25f, -0.45f}, vec3(0.32f, 0.22f, 0.16f)}, 5, 3, Solid({170, 180, 220, 255}));
  m.Cylinder({{0, 1.68f, 0}, vec3(0.5f, 0.24f, 0.5f)}, 8, Solid({150, 150, 165, 255}));
  m.Cylinder({{0.08f, 1.92f, 0}, vec3(0.1f, 0.35f, 0.1f), vec3(0, 0, -20)}, 5,
             Solid({140, 100, 60, 255}));
  m.Cylinder({{0.25f, 2.12f, 0}, vec3(0.1f, 0.25f, 0.1f), vec3(0, 0, -60)}, 5,
             Solid({140, 100, 60, 255}));
  m.Sphere({{0.38f, 2.2f, 0}, vec3(0.3f)}, 5, 3, Solid(Colour(palette::kGold)));
  m.Sphere({{0.38f, 2.2f, 0}, vec3(0.18f)}, 4, 3, Solid({255, 120, 40, 255}));
  // A skull-white cross on the front: it says "do not hit me lightly".
  m.Box({{0, 0.95f, -0.8f}, vec3(0.5f, 0.12f, 0.04f), vec3(0, 0, 45)}, Solid({235, 235, 240, 255}));
  m.Box({{0, 0.95f, -0.8f}, vec3(0.5f, 0.12f, 0.04f), vec3(0, 0, -45)},
        Solid({235, 235, 240, 255}));
  return std::move(m).Build();
}

}  // namespace game::art
