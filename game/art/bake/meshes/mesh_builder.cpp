/*
 * Turns simple shapes into flat-shaded triangle lists, and holds the colour helpers that painters
 * use. Shapes work out their corners in unit space and pass them to UnitTriangle or UnitQuad,
 * which ask the paint for a colour, place the points with ToWorld and hand them to Triangle.
 * Triangle drops slivers, settles the winding and appends through AddVertex; TexturedQuad appends
 * directly. NextRun and Build use runStart_ to cut the index list into sub-meshes, and Build moves
 * the mesh out, so it comes last.
 */
#include "game/art/bake/meshes/mesh_builder.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

namespace game::art {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
// Faces smaller than this (a sphere's pole quads) are dropped rather than given a wild normal.
constexpr float kDegenerateArea = 1e-10f;

// Rounds to nearest before clamping, so colour arithmetic that overshoots stops at 0 or 255
// instead of wrapping in the cast.
uint8_t Channel(float value) {
  return static_cast<uint8_t>(std::clamp(std::lround(value), 0L, 255L));
}

glm::vec3 Ring(float radius, float y, float angle) {
  return {radius * std::cos(angle), y, radius * std::sin(angle)};
}

float Around(int step, int segments) {
  return 2 * kPi * static_cast<float>(step) / static_cast<float>(segments);
}

}  // namespace

Rgba Colour(palette::Rgb rgb, uint8_t alpha) {
  return {rgb.r, rgb.g, rgb.b, alpha};
}

// At 1 a colour is unchanged and at 2 it is white: 100 shaded by 1.5 gives 100 + 155 * 0.5 =
// 177.5, stored as 178, and by 0.5 gives 50. Alpha is kept.
Rgba Shade(Rgba colour, float factor) {
  const auto channel = [factor](uint8_t value) {
    const float v = static_cast<float>(value);
    return Channel(factor >= 1 ? v + (255 - v) * (factor - 1) : v * factor);
  };
  return {channel(colour.x), channel(colour.y), channel(colour.z), colour.w};
}

Rgba Mix(Rgba from, Rgba to, float amount) {
  const auto channel = [amount](uint8_t a, uint8_t b) {
    return Channel(static_cast<float>(a) + (static_cast<float>(b) - a) * amount);
  };
  return {channel(from.x, to.x), channel(from.y, to.y), channel(from.z, to.z),
          channel(from.w, to.w)};
}

FacePaint Solid(Rgba colour) {
  return [colour](const glm::vec3&) { return colour; };
}

// Closes the run that began at runStart_, counting indices rather than triangles. A second call
// with nothing added between records an empty run, which still takes a slot.
void MeshBuilder::NextRun() {
  const auto end = static_cast<uint32_t>(mesh_.triangles.size());
  mesh_.submeshes.push_back({runStart_, end - runStart_});
  runStart_ = end;
}

void MeshBuilder::AddVertex(glm::vec3 position, glm::vec3 normal, Rgba colour, glm::vec2 uv) {
  // The index is read before the position is pushed, while size() is still the new vertex's own
  // slot.
  mesh_.triangles.push_back(static_cast<uint32_t>(mesh_.vertices.size()));
  mesh_.vertices.push_back(position);
  mesh_.normals.push_back(normal);
  mesh_.colors.push_back(colour);
  mesh_.uvs.push_back(uv);
}

void MeshBuilder::Triangle(glm::vec3 a, glm::vec3 b, glm::vec3 c, Rgba colour,
                           std::optional<glm::vec3> inside) {
  glm::vec3 normal = glm::cross(b - a, c - a);
  // The cross product is twice the area long, so this squared test drops placed triangles under
  // about 5e-6 in area. Normalizing a zero vector would give NaN.
  if (glm::dot(normal, normal) < kDegenerateArea) return;
  normal = glm::normalize(normal);
  // A normal pointing back towards `inside` means the winding is reversed; swapping two corners
  // and negating the normal keeps both in agreement.
  if (inside && glm::dot(normal, (a + b + c) / 3.0f - *inside) < 0) {
    std::swap(b, c);
    normal = -normal;
  }
  AddVertex(a, normal, colour, {});
  AddVertex(b, normal, colour, {});
  AddVertex(c, normal, colour, {});
}

void MeshBuilder::TexturedQuad(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, Rgba colour) {
  const glm::vec3 normal = glm::normalize(glm::cross(b - a, c - a));
  const glm::vec2 uvA{0, 0}, uvB{0, 1}, uvC{1, 1}, uvD{1, 0};
  for (const auto& [p, uv] :
       {std::pair{a, uvA}, {b, uvB}, {c, uvC}, {a, uvA}, {c, uvC}, {d, uvD}}) {
    AddVertex(p, normal, colour, uv);
  }
  hasUvs_ = true;
}

glm::vec3 MeshBuilder::ToWorld(const Place& place, const glm::vec3& unit) const {
  // The rightmost rotation applies first. A negative size mirrors the shape, which works because
  // Triangle settles the winding afterwards, from world positions.
  const glm::quat turn = glm::angleAxis(glm::radians(place.turn.z), glm::vec3(0, 0, 1)) *
                         glm::angleAxis(glm::radians(place.turn.y), glm::vec3(0, 1, 0)) *
                         glm::angleAxis(glm::radians(place.turn.x), glm::vec3(1, 0, 0));
  return place.at + turn * (unit * place.size);
}

void MeshBuilder::UnitTriangle(const Place& place, glm::vec3 a, glm::vec3 b, glm::vec3 c,
                               const FacePaint& paint, glm::vec3 inside) {
  Triangle(ToWorld(place, a), ToWorld(place, b), ToWorld(place, c), paint((a + b + c) / 3.0f),
           ToWorld(place, inside));
}

void MeshBuilder::UnitQuad(const Place& place, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d,
                           const FacePaint& paint, glm::vec3 inside) {
  // One colour for the whole quad, so a facet does not split into two shades.
  const Rgba colour = paint((a + b + c + d) / 4.0f);
  const glm::vec3 world = ToWorld(place, inside);
  // Where two neighbouring corners coincide, one of these triangles has no area and Triangle drops
  // it.
  Triangle(ToWorld(place, a), ToWorld(place, b), ToWorld(place, c), colour, world);
  Triangle(ToWorld(place, a), ToWorld(place, c), ToWorld(place, d), colour, world);
}

void MeshBuilder::Box(const Place& place, const FacePaint& paint) {
  // Bits 0, 1 and 2 of the index pick the positive side in x, y and z: corner 5 is (0.5, -0.5,
  // 0.5). Faces list their corners round the edge in either direction, since the inside point
  // settles the winding.
  const auto corner = [](int i) {
    return glm::vec3((i & 1) ? 0.5f : -0.5f, (i & 2) ? 0.5f : -0.5f, (i & 4) ? 0.5f : -0.5f);
  };
  static constexpr int kFaces[6][4] = {{0, 1, 3, 2}, {4, 5, 7, 6}, {0, 1, 5, 4},
                                       {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 3, 7, 5}};
  for (const auto& face : kFaces) {
    UnitQuad(place, corner(face[0]), corner(face[1]), corner(face[2]), corner(face[3]), paint,
             glm::vec3(0));
  }
}

void MeshBuilder::Cylinder(const Place& place, int segments, const FacePaint& paint,
                           float topScale) {
  const float top = 0.5f * topScale;
  for (int s = 0; s < segments; ++s) {
    const float a0 = Around(s, segments), a1 = Around(s + 1, segments);
    const glm::vec3 b0 = Ring(0.5f, -0.5f, a0), b1 = Ring(0.5f, -0.5f, a1);
    const glm::vec3 t0 = Ring(top, 0.5f, a0), t1 = Ring(top, 0.5f, a1);
    UnitQuad(place, b0, b1, t1, t0, paint, glm::vec3(0));
    UnitTriangle(place, glm::vec3(0, -0.5f, 0), b0, b1, paint, glm::vec3(0));
    // At zero the top ring is a single point, and the side quads already close there as triangles.
    if (topScale > 0) UnitTriangle(place, glm::vec3(0, 0.5f, 0), t0, t1, paint, glm::vec3(0));
  }
}

void MeshBuilder::Cone(const Place& place, int segments, const FacePaint& paint) {
  Cylinder(place, segments, paint, 0);
}

void MeshBuilder::Sphere(const Place& place, int segments, int rings, const FacePaint& paint) {
  Capsule(place, 0, segments, rings, paint);
}

void MeshBuilder::Capsule(const Place& place, float length, int segments, int rings,
                          const FacePaint& paint) {
  // An even ring count puts a ring on the equator, where the two halves part for the tube.
  rings += rings % 2;
  const auto point = [&](int ring, int s, float lift) {
    const float polar = kPi * static_cast<float>(ring) / static_cast<float>(rings);
    return Ring(0.5f * std::sin(polar), 0.5f * std::cos(polar) + lift, Around(s, segments));
  };
  const float half = length / 2;
  for (int ring = 0; ring < rings; ++ring) {
    // Both edges of a band take the same lift, so each half keeps its round shape: with 4 rings,
    // bands 0 and 1 move up and bands 2 and 3 down.
    const float lift = 2 * ring < rings ? half : -half;
    for (int s = 0; s < segments; ++s) {
      UnitQuad(place, point(ring, s, lift), point(ring, s + 1, lift), point(ring + 1, s + 1, lift),
               point(ring + 1, s, lift), paint, glm::vec3(0, lift, 0));
    }
  }
  if (length <= 0) return;
  for (int s = 0; s < segments; ++s) {
    UnitQuad(place, point(rings / 2, s, half), point(rings / 2, s + 1, half),
             point(rings / 2, s + 1, -half), point(rings / 2, s, -half), paint, glm::vec3(0));
  }
}

void MeshBuilder::Lathe(const Place& place, const std::vector<glm::vec2>& profile, int segments,
                        const FacePaint& paint) {
  for (size_t k = 0; k + 1 < profile.size(); ++k) {
    const glm::vec2 p0 = profile[k], p1 = profile[k + 1];
    // Outward in the (radius, height) plane for a profile walked from the bottom up.
    const glm::vec2 outward{p1.y - p0.y, -(p1.x - p0.x)};
    for (int s = 0; s < segments; ++s) {
      const float a0 = Around(s, segments), a1 = Around(s + 1, segments);
      const glm::vec3 a = Ring(p0.x, p0.y, a0), b = Ring(p0.x, p0.y, a1);
      const glm::vec3 c = Ring(p1.x, p1.y, a1), d = Ring(p1.x, p1.y, a0);
      const float mid = (a0 + a1) / 2;
      const glm::vec3 centre = (a + b + c + d) / 4.0f;
      const glm::vec3 away =
          glm::vec3(std::cos(mid) * outward.x, outward.y, std::sin(mid) * outward.x);
      // Each quad gets an inside point of its own, just behind it, because a profile that curves
      // inwards may have no one point behind all its faces. A wall from (1, 0) to (1, 1) has
      // outward (1, 0); a floor from (0, 0) to (1, 0) has (0, -1), facing down.
      UnitQuad(place, a, b, c, d, paint, centre - away);
    }
  }
  const auto cap = [&](glm::vec2 end, float facing) {
    // An end on the axis needs no cap. Otherwise `facing` puts the inside point above the bottom
    // cap or below the top one.
    if (end.x <= 0) return;
    for (int s = 0; s < segments; ++s) {
      const glm::vec3 centre(0, end.y, 0);
      UnitTriangle(place, centre, Ring(end.x, end.y, Around(s, segments)),
                   Ring(end.x, end.y, Around(s + 1, segments)), paint,
                   centre - glm::vec3(0, facing, 0));
    }
  };
  if (!profile.empty()) {
    cap(profile.front(), -1);
    cap(profile.back(), 1);
  }
}

void MeshBuilder::Extrusion(const Place& place, const std::vector<glm::vec2>& outline,
                            const FacePaint& top, const FacePaint& side) {
  const size_t n = outline.size();
  for (size_t i = 0; i < n; ++i) {
    const glm::vec2 p = outline[i], q = outline[(i + 1) % n];
    const glm::vec3 topP(p.x, 0.5f, p.y), topQ(q.x, 0.5f, q.y);
    const glm::vec3 lowP(p.x, -0.5f, p.y), lowQ(q.x, -0.5f, q.y);
    // Both flat faces fan out from the axis, hence the star-shaped outline; `top` paints the lower
    // face too.
    UnitTriangle(place, glm::vec3(0, 0.5f, 0), topP, topQ, top, glm::vec3(0));
    UnitTriangle(place, glm::vec3(0, -0.5f, 0), lowP, lowQ, top, glm::vec3(0));
    UnitQuad(place, lowP, lowQ, topQ, topP, side, glm::vec3(0));
  }
}

engine::Mesh MeshBuilder::Build() && {
  // The last run is still open here. A mesh that never called NextRun keeps an empty sub-mesh
  // list.
  if (!mesh_.submeshes.empty()) NextRun();
  // One TexturedQuad keeps the whole array, zeros of other faces included, so it stays parallel to
  // the vertices.
  if (!hasUvs_) mesh_.uvs.clear();
  return std::move(mesh_);
}

}  // namespace game::art
