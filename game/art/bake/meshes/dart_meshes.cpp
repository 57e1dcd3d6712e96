/*
 * Makes both throwing stars through Throwing, which extrudes a star outline, paints its facets and
 * sets two discs in the centre. Star and Bevelled must use the same point count and angle
 * direction, or the colour edges leave the tips and notches.
 */
#include "game/art/bake/meshes/dart_meshes.h"

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "game/art/bake/meshes/mesh_builder.h"

namespace game::art {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// A star of `points` tips at `outer` with notches at `inner`, counter-clockwise from above.
std::vector<glm::vec2> Star(int points, float outer, float inner) {
  std::vector<glm::vec2> outline;
  for (int i = 0; i < 2 * points; ++i) {
    const float angle = kPi * static_cast<float>(i) / static_cast<float>(points);
    const float radius = i % 2 ? inner : outer;
    // The outline's second coordinate becomes z, hence the minus sign for a counter-clockwise turn
    // seen from above. Four points give eight corners, 45 degrees apart.
    outline.emplace_back(radius * std::cos(angle), -radius * std::sin(angle));
  }
  return outline;
}

// Each blade ground on two faces: one catches the light, the other falls away from it.
FacePaint Bevelled(Rgba light, Rgba dark, int points) {
  return [light, dark, points](const glm::vec3& unit) {
    // Adding a full turn keeps the value positive before the cast. With 4 points, 50 degrees gives
    // 410 / 360 * 8 = 9.1, an odd sector, so dark.
    const float turns = (std::atan2(-unit.z, unit.x) + 2 * kPi) / (2 * kPi) * 2 * points;
    return static_cast<int>(turns) % 2 ? dark : light;
  };
}

engine::Mesh Throwing(const std::string& name, int points, float radius, float inner, Rgba light,
                      Rgba dark, Rgba hub) {
  MeshBuilder m(name);
  // Star tips at 0.5 in unit size land at `radius` once scaled by 2 * radius.
  m.Extrusion({{0, 0, 0}, glm::vec3(2 * radius, 0.08f * radius * 2, 2 * radius)},
              Star(points, 0.5f, inner), Bevelled(light, dark, points), Solid(Shade(dark, 0.8f)));
  // Hub and ink disc are each thicker than the layer below (0.16, 0.2, 0.24 of the radius), so
  // they show on both faces.
  m.Cylinder({{0, 0, 0}, glm::vec3(radius * 0.5f, 0.2f * radius, radius * 0.5f)}, 8, Solid(hub));
  m.Cylinder({{0, 0, 0}, glm::vec3(radius * 0.22f, 0.24f * radius, radius * 0.22f)}, 6,
             Solid(Colour(palette::kInk)));
  return std::move(m).Build();
}

}  // namespace

engine::Mesh MakeDartBlade() {
  return Throwing("dart_blade", 4, 0.5f, 0.13f, {228, 236, 246, 255}, {140, 152, 172, 255},
                  Colour(palette::kCrimson));
}

engine::Mesh MakeBigDartBlade() {
  return Throwing("big_dart_blade", 6, 0.7f, 0.2f, {236, 244, 255, 255}, {120, 160, 220, 255},
                  Colour(palette::kGold));
}

}  // namespace game::art
