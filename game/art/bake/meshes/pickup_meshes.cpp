/*
 * Builds the meshes of a coin and of the slices cut from a monster. Each maker opens a named
 * MeshBuilder, adds primitives and finishes by moving the builder into Build(), so nothing can be
 * added after that. MakeSlice hands its builder to one of three shape helpers, which share Flesh
 * to derive the inner colour from the body colour.
 */
#include "game/art/bake/meshes/pickup_meshes.h"

#include <cmath>
#include <numbers>
#include <vector>

#include "game/art/bake/meshes/creature_parts.h"
#include "game/art/bake/meshes/mesh_builder.h"
#include "game/art/mesh_names.h"

namespace game::art {
namespace {

using glm::vec2;
using glm::vec3;

constexpr float kPi = std::numbers::pi_v<float>;
const Rgba kCream{250, 236, 205, 255};

// The inside of a monster's slice: its colour, paler and warmer, like fruit flesh.
Rgba Flesh(Rgba body) {
  return Mix(body, kCream, 0.55f);
}

void Wedge(MeshBuilder& m, Rgba rind) {
  // A pie wedge about its middle: apex at -x, the round rind at +x.
  std::vector<vec2> outline = {{-0.5f, 0}};
  for (int i = 0; i <= 5; ++i) {
    const float a = -0.5f + static_cast<float>(i) * 0.2f;
    // Six points on a unit circle about the apex, from -0.5 to 0.5 radians. Their smallest x is
    // -0.5 + cos(0.5) = 0.378, so the 0.35 limit in the paint below sits just under the arc; if
    // the angles change, the limit must follow.
    outline.emplace_back(-0.5f + std::cos(a), std::sin(a));
  }
  const Rgba flesh = Flesh(rind);
  m.Extrusion(
      {{0, 0.3f, 0}, vec3(0.8f, 0.5f, 0.8f)}, outline, Solid(flesh),
      [rind, flesh](const vec3& unit) { return unit.x > 0.35f ? rind : Shade(flesh, 0.92f); });
  for (int seed = 0; seed < 3; ++seed) {
    m.Sphere({{0.05f + seed * 0.1f, 0.56f, -0.12f + seed * 0.12f}, vec3(0.07f, 0.04f, 0.1f)}, 4, 3,
             Solid(Colour(palette::kInk)));
  }
}

void Chunk(MeshBuilder& m, Rgba rind) {
  const Rgba flesh = Flesh(rind);
  const FacePaint skin = [rind, flesh](const vec3& unit) { return unit.y > 0.4f ? rind : flesh; };
  m.Box({{0, 0.3f, 0}, vec3(0.7f, 0.55f, 0.6f), vec3(0, 20, 6)}, skin);
  m.Box({{0.2f, 0.45f, 0.1f}, vec3(0.35f, 0.4f, 0.35f), vec3(12, -15, 0)}, skin);
}

void RoundSlice(MeshBuilder& m, Rgba rind) {
  const Rgba flesh = Flesh(rind);
  m.Cylinder({{0, 0.12f, 0}, vec3(0.85f, 0.22f, 0.85f)}, 10, Solid(rind));
  // Narrower than the rind but taller and set higher, so the flesh shows above it with a ring of
  // rind left round the edge.
  m.Cylinder({{0, 0.14f, 0}, vec3(0.7f, 0.24f, 0.7f)}, 10, Solid(flesh));
  for (int seed = 0; seed < 5; ++seed) {
    const float a = 2 * kPi * seed / 5;
    m.Sphere({{0.2f * std::cos(a), 0.27f, 0.2f * std::sin(a)}, vec3(0.08f, 0.04f, 0.08f)}, 4, 3,
             Solid(Colour(palette::kInk)));
  }
}

}  // namespace

engine::Mesh MakeCoin() {
  MeshBuilder m("coin");
  const Rgba gold = Colour(palette::kGold);
  const Rgba deep = Colour(palette::kGoldDeep);
  // Upright, facing the camera: the disc's axis runs along z.
  m.Cylinder({{0, 0.5f, 0}, vec3(0.9f, 0.16f, 0.9f), vec3(90, 0, 0)}, 12,
             [gold, deep](const vec3& unit) { return std::abs(unit.y) > 0.45f ? gold : deep; });
  // The disc is 0.16 thick with faces at z = +-0.08, so details centred at 0.085 stand out from
  // them. Both sides get them because the coin spins.
  for (float side : {-1.0f, 1.0f}) {
    m.Box({{0, 0.5f, side * 0.085f}, vec3(0.28f, 0.28f, 0.03f), vec3(0, 0, 45)},
          Solid(Shade(deep, 0.85f)));
    m.Sphere({{-0.18f, 0.7f, side * 0.085f}, vec3(0.12f, 0.12f, 0.03f)}, 4, 3,
             Solid({255, 250, 220, 255}));
  }
  return std::move(m).Build();
}

engine::Mesh MakeSlice(int kind, int variant) {
  MeshBuilder m(SliceMeshName(kind, variant));
  const Rgba body = BodyColour(kind);
  if (variant == 0) {
    Wedge(m, body);
  } else if (variant == 1) {
    Chunk(m, body);
  } else {
    // Variants other than 0 and 1 all take this branch, not just 2.
    RoundSlice(m, body);
  }
  return std::move(m).Build();
}

}  // namespace game::art
