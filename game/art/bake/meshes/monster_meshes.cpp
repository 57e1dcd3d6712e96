/*
 * Builds the mesh of one monster kind from simple solids, each coloured by a flat colour or a
 * paint function. MakeMonsterMesh hands boss kinds to the boss generator; for a known field kind
 * it looks up a shaper in kFieldShapes, lets it add its parts to a fresh MeshBuilder and builds
 * the result. Shapers keep nothing between calls and share only constant colours and the paint
 * helpers. Faces look towards -z and the floor is y = 0. The number a shaper gives BodyColour
 * equals its place in kFieldShapes, so the two must change together.
 */
#include "game/art/bake/meshes/monster_meshes.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <numbers>

#include "game/art/bake/meshes/boss_meshes.h"
#include "game/art/bake/meshes/creature_parts.h"
#include "game/art/mesh_names.h"
#include "game/art/monster_kinds.h"

namespace game::art {
namespace {

using glm::vec2;
using glm::vec3;

constexpr float kPi = std::numbers::pi_v<float>;
const Rgba kInk = Colour(palette::kInk);
const Rgba kWhite{255, 255, 255, 255};
const Rgba kCream{244, 227, 193, 255};
const Rgba kBlush{255, 140, 150, 255};

// The angle about y in radians, from -pi to pi: 0 towards +x and -pi/2 towards the front, -z. Only
// the ratio of x to z counts, so the argument need not have unit length.
float AngleOf(const vec3& unit) {
  return std::atan2(unit.z, unit.x);
}

// Alternating bands round the y axis: ribs of a pumpkin or a cactus.
FacePaint Ribbed(Rgba colour, int ribs, float depth) {
  // The captures are copies because the paint is called after Ribbed has returned.
  return [colour, ribs, depth](const vec3& unit) {
    // Maps the angle to 0..ribs: with 12 ribs, angle 0 gives 0.5 * 12 = band 6. An angle of
    // exactly pi gives band `ribs`, which matches band 0 only when the count is even; an odd count
    // would also put two even bands side by side at the seam.
    const int band = static_cast<int>(std::floor((AngleOf(unit) + kPi) / (2 * kPi) * ribs));
    return Shade(colour, band % 2 ? 1 - depth : 1 + unit.y * 0.2f);
  };
}

// Round white spots on a mushroom's cap between heights `low` and `high`, and a white crown.
FacePaint Spotted(Rgba colour, Rgba spot, float low, float high, float crown) {
  return [=](const vec3& at) {
    // The cosine of five times the angle peaks five times round the cap, so there are five spots.
    // Being above 0.55 holds for about 11 degrees either side of a peak, so each spot covers some
    // 23 of its 72 degrees.
    const bool onSpot = at.y > low && at.y < high && std::cos(AngleOf(at) * 5) > 0.55f;
    // The crown is tested apart from the angle, so it is spot-coloured all the way round.
    // Elsewhere the cap lightens with height: with `low` at 1.1 the factor is 0.9 there and 1.0 at
    // y = 1.6.
    return onSpot || at.y > crown ? spot : Shade(colour, 0.9f + (at.y - low) * 0.2f);
  };
}

void Slime(MeshBuilder& m) {
  const Rgba body = BodyColour(0);
  // The profile is (radius, height) pairs from the floor up. Starting and ending at radius 0
  // closes the body at both ends.
  m.Lathe({},
          {{0, 0},
           {1.0f, 0},
           {1.12f, 0.25f},
           {1.02f, 0.6f},
           {0.75f, 0.95f},
           {0.35f, 1.17f},
           {0, 1.25f}},
          10, Toned(body, 0.2f));
  m.Sphere({{-0.45f, 0.95f, -0.55f}, vec3(0.3f, 0.22f, 0.2f)}, 6, 4, Solid(Shade(body, 1.7f)));
  // The body's radius at y = 0.62 is about 1.0, so eyes centred at z = -0.95 sit partly sunk in
  // the skin instead of floating before it.
  AddEyes(m, {0, 0.62f, -0.95f}, 0.6f, 0.32f);
  m.Box({{0, 0.36f, -1.05f}, {0.3f, 0.06f, 0.06f}}, Solid(kInk));
}

void Mushroom(MeshBuilder& m) {
  const Rgba cap = BodyColour(1);
  m.Lathe({}, {{0, 0}, {0.55f, 0}, {0.6f, 0.35f}, {0.5f, 0.9f}, {0, 0.95f}}, 8, Toned(kCream));
  // The cap's profile starts at radius 0.45, leaving a hole underneath. At that height, 0.85, the
  // stem's radius is about 0.51, so it plugs the hole; a thinner stem would show the gap.
  m.Lathe({},
          {{0.45f, 0.85f}, {1.2f, 0.8f}, {1.25f, 1.05f}, {1.0f, 1.5f}, {0.55f, 1.85f}, {0, 1.95f}},
          10, Spotted(cap, kWhite, 1.1f, 1.6f, 1.88f));
  AddEyes(m, {0, 0.52f, -0.5f}, 0.42f, 0.26f);
  m.Sphere({{-0.34f, 0.35f, -0.5f}, vec3(0.14f, 0.08f, 0.05f)}, 5, 3, Solid(kBlush));
  m.Sphere({{0.34f, 0.35f, -0.5f}, vec3(0.14f, 0.08f, 0.05f)}, 5, 3, Solid(kBlush));
}

void Bat(MeshBuilder& m) {
  const Rgba body = BodyColour(2);
  // The parts hang off this point, so changing it moves the whole bat. The body is 1.0 tall, so
  // its underside hovers at y = 0.8.
  const vec3 centre{0, 1.3f, 0};
  m.Sphere({centre, vec3(1.1f, 1.0f, 0.95f)}, 9, 6, Toned(body));
  // Ears, then the wings spread flat to each side with scalloped trailing edges.
  AddHorns(m, centre + vec3(0, 0.35f, 0), 0.55f, 0.5f, 0.32f, 18, Shade(body, 0.85f));
  const std::vector<vec2> wing = {{-0.55f, 0.2f},  {0.1f, 0.45f},    {0.75f, 0.7f},
                                  {0.6f, 0.05f},   {0.35f, -0.2f},   {0.1f, 0.0f},
                                  {-0.15f, -0.3f}, {-0.35f, -0.05f}, {-0.6f, -0.2f}};
  for (float side : {-1.0f, 1.0f}) {
    // One outline serves both wings: the negative x size mirrors it on the left. The inner edge
    // reaches x = 1.05 - 0.6 * 1.1 = 0.39, inside the body's half-width of 0.55, so no gap opens
    // at the root; the tip reaches 1.875.
    m.Extrusion(
        {centre + vec3(side * 1.05f, 0.1f, 0.1f), vec3(side * 1.1f, 0.08f, 1.1f), vec3(90, 0, 0)},
        wing, Solid(Shade(body, 0.7f)), Solid(Shade(body, 0.55f)));
  }
  AddEyes(m, centre + vec3(0, 0.1f, -0.42f), 0.44f, 0.3f, {255, 236, 140, 255});
  for (float side : {-1.0f, 1.0f}) {
    // A negative height turns the cone over, so the fang points down. The skull's nose, the
    // ghost's hem and the lantern's tassel use the same trick.
    m.Cone({centre + vec3(side * 0.12f, -0.22f, -0.45f), vec3(0.1f, -0.18f, 0.1f)}, 5,
           Solid(kWhite));
  }
}

void Skull(MeshBuilder& m) {
  const Rgba bone = BodyColour(3);
  m.Sphere({{0, 1.25f, 0}, vec3(1.6f, 1.45f, 1.6f)}, 10, 7, Toned(bone));
  m.Box({{0, 0.45f, -0.2f}, vec3(1.0f, 0.5f, 1.0f)}, Toned(Shade(bone, 0.92f)));
  for (float side : {-1.0f, 1.0f}) {
    m.Sphere({{side * 0.36f, 1.2f, -0.64f}, vec3(0.5f, 0.52f, 0.3f)}, 6, 4, Solid(kInk));
    // The socket's front is at -0.64 - 0.15 = -0.79 and this one's at -0.76 - 0.08 = -0.84, so the
    // glow shows through; moved back by more than 0.05 it would vanish inside the socket.
    m.Sphere({{side * 0.36f, 1.2f, -0.76f}, vec3(0.16f)}, 5, 3, Solid({255, 214, 90, 255}));
  }
  m.Cone({{0, 0.86f, -0.76f}, vec3(0.2f, -0.22f, 0.1f)}, 3, Solid(kInk));
  // Five teeth centred on x = 0, spaced 0.17 and 0.12 wide, which leaves gaps of 0.05. Their backs
  // at z = -0.69 sink into the jaw, whose front is at -0.7.
  for (int tooth = -2; tooth <= 2; ++tooth) {
    m.Box({{tooth * 0.17f, 0.5f, -0.71f}, vec3(0.12f, 0.2f, 0.04f)}, Solid(kWhite));
  }
}

void Pumpkin(MeshBuilder& m) {
  const Rgba body = BodyColour(4);
  // The centre height is half the size, 0.85 of 1.7, so the pumpkin rests on the floor. The rib
  // count matches the sphere's 12 so that the bands follow its faces; change both together.
  m.Sphere({{0, 0.85f, 0}, vec3(2.2f, 1.7f, 2.0f)}, 12, 6, Ribbed(body, 12, 0.82f));
  m.Cylinder({{0, 1.8f, 0}, vec3(0.22f, 0.4f, 0.22f), vec3(0, 0, 12)}, 5, Solid({96, 130, 52, 255}),
             0.7f);
  const Rgba glow{255, 214, 90, 255};
  // The eyes and mouth are flat triangles held just before the skin. At x = 0.2, y = 1.0 the skin
  // lies near z = -0.97 and the corner at -1.03; any deeper and the body would hide them.
  for (float side : {-1.0f, 1.0f}) {
    m.Triangle({side * 0.2f, 1.0f, -1.03f}, {side * 0.62f, 1.0f, -0.96f},
               {side * 0.42f, 1.35f, -0.97f}, glow, vec3(0, 1, 0));
  }
  m.Triangle({-0.55f, 0.62f, -0.98f}, {0.55f, 0.62f, -0.98f}, {0, 0.35f, -0.96f}, glow,
             vec3(0, 0.6f, 0));
}

void Ghost(MeshBuilder& m) {
  const Rgba body = BodyColour(5);
  m.Lathe({{0, 0.35f, 0}},
          {{0.95f, 0}, {1.0f, 0.5f}, {0.9f, 1.15f}, {0.6f, 1.6f}, {0.25f, 1.82f}, {0, 1.86f}}, 10,
          Toned(body, 0.1f));
  // The lobes stand 72 degrees apart round the hem, where the body's profile starts at radius 0.95
  // and so is open below.
  for (int lobe = 0; lobe < 5; ++lobe) {
    const float a = 2 * kPi * lobe / 5 + 0.3f;
    m.Cone({{0.72f * std::cos(a), 0.3f, 0.72f * std::sin(a)}, vec3(0.5f, -0.45f, 0.5f)}, 6,
           Solid(Shade(body, 0.92f)));
  }
  // Mirroring needs the sign on the turn about z as well as on x; without it both hands would lean
  // the same way.
  for (float side : {-1.0f, 1.0f}) {
    m.Sphere({{side * 1.02f, 1.1f, -0.2f}, vec3(0.35f, 0.5f, 0.35f), vec3(0, 0, side * 30)}, 6, 4,
             Toned(body));
    m.Sphere({{side * 0.3f, 1.45f, -0.86f}, vec3(0.24f, 0.34f, 0.1f)}, 6, 4, Solid(kInk));
  }
  m.Sphere({{0, 1.08f, -0.9f}, vec3(0.26f, 0.3f, 0.08f)}, 6, 4, Solid(kInk));
  m.Sphere({{-0.55f, 1.2f, -0.78f}, vec3(0.16f, 0.1f, 0.05f)}, 5, 3, Solid(kBlush));
  m.Sphere({{0.55f, 1.2f, -0.78f}, vec3(0.16f, 0.1f, 0.05f)}, 5, 3, Solid(kBlush));
}

void Frog(MeshBuilder& m) {
  const Rgba body = BodyColour(6);
  m.Sphere({{0, 0.7f, 0}, vec3(2.1f, 1.3f, 1.9f)}, 10, 6, Toned(body, 0.15f));
  // The belly is a second sphere reaching z = -1.0, just past the body's -0.95, so only its front
  // shows as a pale patch.
  m.Sphere({{0, 0.55f, -0.55f}, vec3(1.5f, 0.8f, 0.9f)}, 8, 5, Solid(Mix(body, kCream, 0.6f)));
  for (float side : {-1.0f, 1.0f}) {
    m.Sphere({{side * 0.5f, 1.35f, -0.45f}, vec3(0.62f)}, 7, 5, Toned(body));
    AddEye(m, {side * 0.5f, 1.45f, -0.7f}, 0.42f, kWhite, kInk);
    m.Sphere({{side * 1.0f, 0.25f, -0.5f}, vec3(0.7f, 0.4f, 0.9f)}, 6, 4,
             Toned(Shade(body, 0.85f)));
  }
  m.Box({{0, 0.75f, -1.0f}, vec3(0.9f, 0.06f, 0.06f)}, Solid(kInk));
}

void Crab(MeshBuilder& m) {
  const Rgba body = BodyColour(7);
  m.Sphere({{0, 0.75f, 0}, vec3(2.0f, 0.9f, 1.4f)}, 10, 6, Toned(body));
  for (float side : {-1.0f, 1.0f}) {
    for (int leg = 0; leg < 3; ++leg) {
      // The turn changes sign with the side so that each leg slopes down outwards: its outer end
      // drops 0.45 * sin 35, about 0.26, from y = 0.35 to about 0.09.
      m.Box({{side * 1.05f, 0.35f, 0.35f - leg * 0.35f},
             vec3(0.9f, 0.12f, 0.14f),
             vec3(0, 0, side * -35)},
            Solid(Shade(body, 0.8f)));
    }
    m.Box({{side * 0.95f, 0.8f, -0.6f}, vec3(0.2f, 0.2f, 0.6f), vec3(0, side * 30, 0)},
          Solid(body));
    m.Sphere({{side * 1.15f, 0.95f, -1.0f}, vec3(0.65f, 0.5f, 0.55f)}, 7, 4, Toned(body));
    m.Cone({{side * 1.05f, 1.2f, -1.2f}, vec3(0.25f, 0.45f, 0.2f), vec3(-30, 0, 0)}, 5,
           Toned(Shade(body, 1.1f)));
    // The stalk runs from y = 1.0, inside the shell, up to 1.5, where the eye centred at 1.55
    // covers its end.
    m.Cylinder({{side * 0.3f, 1.25f, -0.45f}, vec3(0.08f, 0.5f, 0.08f)}, 5, Solid(body));
    AddEye(m, {side * 0.3f, 1.55f, -0.5f}, 0.3f, kWhite, kInk);
  }
}

void Cactus(MeshBuilder& m) {
  const Rgba body = BodyColour(8);
  const Rgba pot{200, 110, 70, 255};
  m.Cylinder({{0, 0.3f, 0}, vec3(1.3f, 0.6f, 1.3f)}, 8, Toned(pot), 1.2f);
  m.Capsule({{0, 1.2f, 0}, vec3(1.0f)}, 1.2f, 8, 6, Ribbed(body, 8, 0.85f));
  for (float side : {-1.0f, 1.0f}) {
    // Each arm is two overlapping capsules: this one laid along x by the 90 degree turn, the next
    // upright at its outer end.
    m.Capsule({{side * 0.65f, 1.3f, 0}, vec3(0.34f), vec3(0, 0, 90)}, 0.9f, 6, 4,
              Ribbed(body, 6, 0.85f));
    m.Capsule({{side * 0.88f, 1.6f, 0}, vec3(0.34f)}, 0.8f, 6, 4, Ribbed(body, 6, 0.85f));
  }
  m.Sphere({{0.15f, 2.3f, 0}, vec3(0.45f, 0.25f, 0.45f)}, 6, 4, Solid({255, 120, 170, 255}));
  m.Sphere({{0.15f, 2.42f, 0}, vec3(0.18f)}, 5, 3, Solid(Colour(palette::kGold)));
  AddEyes(m, {0, 1.45f, -0.48f}, 0.36f, 0.24f);
}

void RockGolem(MeshBuilder& m) {
  const Rgba stone = BodyColour(9);
  const Rgba moss{111, 170, 80, 255};
  const FacePaint mossy = [stone, moss](const vec3& unit) {
    // Heights here are within the part, not above the floor, so the same 0.45 puts moss on the top
    // of every block whatever its size or place.
    return unit.y > 0.45f ? moss : Shade(stone, 1 + unit.y * 0.3f);
  };
  m.Box({{0, 1.1f, 0}, vec3(1.7f, 1.2f, 1.2f), vec3(0, 8, 4)}, mossy);
  m.Box({{0, 1.95f, -0.1f}, vec3(0.9f, 0.7f, 0.8f), vec3(0, -6, 0)}, mossy);
  for (float side : {-1.0f, 1.0f}) {
    m.Box({{side * 1.15f, 0.95f, -0.1f}, vec3(0.6f, 1.3f, 0.6f), vec3(0, 0, side * 10)}, mossy);
    m.Box({{side * 0.45f, 0.3f, 0}, vec3(0.6f, 0.6f, 0.7f)}, mossy);
    m.Box({{side * 0.2f, 2.0f, -0.52f}, vec3(0.18f, 0.12f, 0.05f)}, Solid({255, 214, 90, 255}));
  }
}

void Beetle(MeshBuilder& m) {
  const Rgba shell = BodyColour(10);
  const FacePaint split = [shell](const vec3& unit) {
    return std::abs(unit.x) < 0.06f ? Shade(shell, 0.5f) : Shade(shell, 1 + unit.y * 0.5f);
  };
  m.Sphere({{0, 0.8f, 0.2f}, vec3(1.8f, 1.2f, 2.1f)}, 10, 6, split);
  m.Sphere({{0, 0.75f, -0.9f}, vec3(0.9f, 0.7f, 0.7f)}, 7, 5, Toned(Shade(shell, 0.45f)));
  m.Cone({{0, 1.25f, -1.25f}, vec3(0.25f, 0.9f, 0.25f), vec3(-35, 0, 0)}, 6,
         Toned(Shade(shell, 0.5f)));
  for (float side : {-1.0f, 1.0f}) {
    for (int leg = 0; leg < 3; ++leg) {
      m.Box({{side * 0.95f, 0.25f, -0.4f + leg * 0.55f},
             vec3(0.7f, 0.1f, 0.12f),
             vec3(0, 0, side * -30)},
            Solid(Shade(shell, 0.35f)));
    }
    m.Sphere({{side * 0.55f, 1.35f, 0.4f}, vec3(0.3f, 0.12f, 0.3f)}, 5, 3,
             Solid(Colour(palette::kGold)));
  }
  AddEyes(m, {0, 0.9f, -1.2f}, 0.5f, 0.22f);
}

void Snowman(MeshBuilder& m) {
  // Rows 11 to 14 of kFieldShapes are empty, hence the jump from the beetle's 10.
  const Rgba snow = BodyColour(15);
  m.Sphere({{0, 0.6f, 0}, vec3(1.5f)}, 9, 6, Toned(snow, 0.06f));
  m.Sphere({{0, 1.45f, 0}, vec3(1.1f)}, 8, 6, Toned(snow, 0.06f));
  m.Sphere({{0, 2.1f, 0}, vec3(0.8f)}, 8, 5, Toned(snow, 0.06f));
  m.Cylinder({{0, 1.85f, 0}, vec3(0.95f, 0.16f, 0.95f)}, 8, Solid(Colour(palette::kCrimson)));
  m.Box({{0.3f, 1.55f, -0.45f}, vec3(0.22f, 0.5f, 0.08f), vec3(0, 0, 10)},
        Solid(Colour(palette::kCrimson)));
  // Turning -90 about x swings the cone's tip from up to -z, out of the face. The beetle's horn
  // leans forward by the same sign, and the wolf's tail uses +60 to lean back.
  m.Cone({{0, 2.08f, -0.55f}, vec3(0.14f, 0.45f, 0.14f), vec3(-90, 0, 0)}, 5,
         Solid({255, 140, 40, 255}));
  for (float side : {-1.0f, 1.0f}) {
    m.Sphere({{side * 0.17f, 2.22f, -0.35f}, vec3(0.11f)}, 5, 3, Solid(kInk));
    m.Box({{side * 0.85f, 1.6f, 0}, vec3(0.8f, 0.07f, 0.07f), vec3(0, 0, side * 25)},
          Solid({120, 80, 50, 255}));
  }
  for (int button = 0; button < 2; ++button) {
    m.Sphere({{0, 1.3f - button * 0.3f, -0.55f}, vec3(0.12f)}, 5, 3, Solid(kInk));
  }
}

void Wolf(MeshBuilder& m) {
  const Rgba fur = BodyColour(16);
  const Rgba belly = Mix(fur, kWhite, 0.55f);
  m.Capsule({{0, 0.95f, 0.25f}, vec3(0.95f), vec3(90, 0, 0)}, 0.9f, 8, 6, Toned(fur));
  m.Sphere({{0, 1.45f, -0.75f}, vec3(0.95f, 0.85f, 0.9f)}, 8, 5, Toned(fur));
  m.Box({{0, 1.28f, -1.25f}, vec3(0.45f, 0.35f, 0.5f)}, Toned(belly));
  m.Sphere({{0, 1.42f, -1.5f}, vec3(0.16f)}, 5, 3, Solid(kInk));
  AddHorns(m, {0, 1.75f, -0.65f}, 0.55f, 0.45f, 0.3f, 12, Shade(fur, 0.8f));
  AddEyes(m, {0, 1.6f, -1.12f}, 0.4f, 0.2f, {255, 214, 90, 255});
  for (float side : {-1.0f, 1.0f}) {
    for (float z : {-0.35f, 0.75f}) {
      m.Cylinder({{side * 0.32f, 0.35f, z}, vec3(0.26f, 0.7f, 0.26f)}, 5, Solid(Shade(fur, 0.85f)));
    }
  }
  m.Cone({{0, 1.3f, 1.25f}, vec3(0.35f, 0.9f, 0.35f), vec3(60, 0, 0)}, 6, Toned(belly));
}

void Octopus(MeshBuilder& m) {
  const Rgba skin = BodyColour(17);
  m.Lathe({{0, 0.45f, 0}},
          {{0.75f, 0}, {1.0f, 0.35f}, {0.95f, 1.0f}, {0.65f, 1.5f}, {0.2f, 1.72f}, {0, 1.75f}}, 10,
          Toned(skin));
  for (int arm = 0; arm < 6; ++arm) {
    // Arms stand 60 degrees apart starting at 30, which puts one straight ahead at 270 degrees,
    // along -z.
    const float a = 2 * kPi * arm / 6 + kPi / 6;
    const vec3 out{std::cos(a), 0, std::sin(a)};
    // A cone's axis turned from up to lie along `out`, its tip drooping to the floor.
    m.Cone({out * 0.95f + vec3(0, 0.25f, 0), vec3(0.4f, 0.95f, 0.4f),
            vec3(100, 90 - glm::degrees(a), 0)},
           6, Toned(Shade(skin, 0.9f)));
  }
  AddEyes(m, {0, 1.25f, -0.9f}, 0.6f, 0.34f);
  m.Cylinder({{0, 0.85f, -0.98f}, vec3(0.25f, 0.12f, 0.25f), vec3(90, 0, 0)}, 6,
             Solid(Shade(skin, 0.65f)));
  for (float side : {-1.0f, 1.0f}) {
    m.Sphere({{side * 0.45f, 1.75f, -0.35f}, vec3(0.22f, 0.08f, 0.22f)}, 5, 3,
             Solid(Shade(skin, 1.35f)));
  }
}

void LanternSpirit(MeshBuilder& m) {
  const Rgba paper = BodyColour(18);
  const Rgba lacquer = Colour(palette::kCrimson);
  const FacePaint banded = [paper](const vec3& unit) {
    const int band = static_cast<int>(std::floor((unit.y + 0.5f) * 6));
    return Shade(paper, band % 2 ? 0.9f : 1.08f);
  };
  // The paper is open at both ends, radius 0.6 at y = 0.55 and 2.05. The two lacquer rings below
  // have radius 0.625 and span those heights, so they close it.
  m.Lathe({{0, 0.3f, 0}},
          {{0.6f, 0.25f}, {0.95f, 0.55f}, {1.05f, 1.0f}, {0.95f, 1.45f}, {0.6f, 1.75f}}, 10,
          banded);
  m.Cylinder({{0, 0.5f, 0}, vec3(1.25f, 0.2f, 1.25f)}, 10, Toned(lacquer));
  m.Cylinder({{0, 2.1f, 0}, vec3(1.25f, 0.2f, 1.25f)}, 10, Toned(lacquer));
  m.Box({{0, 2.35f, 0}, vec3(0.12f, 0.35f, 0.12f)}, Solid(kInk));
  m.Cone({{0, 0.2f, 0}, vec3(0.3f, -0.4f, 0.3f)}, 6, Solid(Shade(lacquer, 0.8f)));
  AddEyes(m, {0, 1.45f, -0.98f}, 0.55f, 0.26f, kInk, Colour(palette::kGold));
  m.Sphere({{0, 1.1f, -1.0f}, vec3(0.32f, 0.26f, 0.1f)}, 6, 4, Solid(Shade(lacquer, 0.7f)));
}

void Tanuki(MeshBuilder& m) {
  const Rgba fur = BodyColour(19);
  const Rgba belly = Mix(fur, kCream, 0.7f);
  const Rgba mask = Shade(fur, 0.35f);
  m.Sphere({{0, 0.75f, 0}, vec3(1.7f, 1.5f, 1.5f)}, 9, 6, Toned(fur));
  m.Sphere({{0, 0.65f, -0.55f}, vec3(1.1f, 1.0f, 0.6f)}, 7, 4, Toned(belly));
  m.Sphere({{0, 1.75f, -0.1f}, vec3(1.2f, 1.0f, 1.05f)}, 8, 5, Toned(fur));
  for (float side : {-1.0f, 1.0f}) {
    m.Sphere({{side * 0.42f, 2.2f, 0}, vec3(0.36f, 0.36f, 0.2f)}, 6, 4, Solid(mask));
    m.Sphere({{side * 0.27f, 1.78f, -0.5f}, vec3(0.42f, 0.3f, 0.2f), vec3(0, 0, side * 20)}, 6, 4,
             Solid(mask));
    AddEye(m, {side * 0.27f, 1.8f, -0.6f}, 0.17f, kWhite, kInk);
  }
  m.Sphere({{0, 1.6f, -0.62f}, vec3(0.36f, 0.26f, 0.3f)}, 6, 4, Solid(belly));
  m.Sphere({{0, 1.66f, -0.78f}, vec3(0.12f)}, 5, 3, Solid(kInk));
  // The striped tail behind, and the leaf a tanuki wears to change its shape.
  const FacePaint stripes = [fur, mask](const vec3& unit) {
    // Adding 1 keeps the band number from going negative for heights down to -1. A height of 0.1
    // gives 3.3, band 3, so mask; 0.4 gives 4.2, band 4, so fur.
    return static_cast<int>(std::floor((unit.y + 1) * 3)) % 2 ? mask : fur;
  };
  m.Capsule({{0.55f, 0.6f, 0.85f}, vec3(0.5f), vec3(50, 0, -20)}, 1.0f, 6, 4, stripes);
  m.Extrusion({{0.1f, 2.35f, 0}, vec3(0.5f, 0.05f, 0.3f), vec3(0, 30, 15)},
              {{-0.5f, 0}, {0, -0.5f}, {0.5f, 0}, {0, 0.5f}}, Solid({90, 170, 70, 255}),
              Solid({60, 130, 50, 255}));
}

// The field's kinds in the order of the kind table; a boss's row stays empty, the boss
// generator shapes it.
using Shaper = void (*)(MeshBuilder&);
// More than kMonsterKinds entries would not compile, but fewer would: the rows left over become
// null and those kinds get an empty mesh.
constexpr std::array<Shaper, kMonsterKinds> kFieldShapes = {
    Slime,  Mushroom, Bat,     Skull,   Pumpkin, Ghost,   Frog, Crab,    Cactus,        RockGolem,
    Beetle, nullptr,  nullptr, nullptr, nullptr, Snowman, Wolf, Octopus, LanternSpirit, Tanuki,
};

}  // namespace

// Bosses leave first, so their null rows are not consulted. The kind is checked before it is used
// as an index, since a negative one cast to size_t would land far outside the table.
engine::Mesh MakeMonsterMesh(int kind) {
  if (IsBossKind(kind)) return MakeBossMesh(kind);
  MeshBuilder mesh(MonsterMeshName(kind));
  // A kind without a shape bakes an empty mesh, which the bake refuses by name.
  if (IsKnownMonsterKind(kind)) {
    // A known kind may still have a null row; calling through it would be undefined, so such a
    // kind is left without geometry.
    if (const Shaper shape = kFieldShapes[static_cast<size_t>(kind)]) shape(mesh);
  }
  return std::move(mesh).Build();
}

}  // namespace game::art
