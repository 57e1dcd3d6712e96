/*
 * Builds the boss models from simple solids, with the floor at y = 0 and the face towards -z.
 * MakeBossMesh picks a shape by kind, lets it add its parts to one builder, and then scales the
 * finished vertices. Each shape overlaps its parts so that no gap shows at the joints, and takes
 * its main colour from the kind number written in it.
 */
#include "game/art/bake/meshes/boss_meshes.h"

#include "game/art/bake/meshes/creature_parts.h"
#include "game/art/mesh_names.h"

namespace game::art {
namespace {

using glm::vec2;
using glm::vec3;

const Rgba kInk = Colour(palette::kInk);
const Rgba kWhite{255, 255, 255, 255};
const Rgba kGold = Colour(palette::kGold);
// Stands in for the white of the eyes, so the bosses seem to stare with lit eyes.
const Rgba kGlow{255, 226, 110, 255};
constexpr float kBossShrink = 0.8f;

// Angry brows slanting down to the middle, over eyes at `eyes`.
void AddBrows(MeshBuilder& m, vec3 eyes, float spacing, float width) {
  // The tilt changes sign with the side, which lowers the inner end of both brows. They sit 0.55
  // of their width above the eye centres: 0.22 for a width of 0.4.
  for (float side : {-1.0f, 1.0f}) {
    m.Box({eyes + vec3(side * spacing / 2, width * 0.55f, -0.05f), vec3(width, width * 0.22f, 0.1f),
           vec3(0, 0, side * 18)},
          Solid(kInk));
  }
}

void RedOni(MeshBuilder& m) {
  const Rgba skin = BodyColour(11);
  const Rgba cloth{60, 52, 80, 255};
  m.Sphere({{0, 0.85f, 0}, vec3(2.2f, 1.6f, 1.7f)}, 10, 6, Toned(skin));
  m.Box({{0, 0.35f, -0.05f}, vec3(1.9f, 0.45f, 1.45f)}, Toned(cloth));
  // The head spans y 1.3 to 2.4 and the body 0.05 to 1.65, so the two sink into each other. The
  // head's front is at z = -0.75, which is why the eyes at -0.72 break through the skin; moved
  // much further back they would be buried.
  m.Sphere({{0, 1.85f, -0.2f}, vec3(1.25f, 1.1f, 1.1f)}, 9, 6, Toned(skin));
  AddHorns(m, {0, 2.2f, -0.2f}, 0.75f, 0.75f, 0.36f, 14, kGold);
  AddEyes(m, {0, 1.95f, -0.72f}, 0.52f, 0.3f, kGlow, kInk);
  AddBrows(m, {0, 1.95f, -0.72f}, 0.52f, 0.4f);
  m.Box({{0, 1.5f, -0.76f}, vec3(0.7f, 0.16f, 0.08f)}, Solid(kInk));
  for (float side : {-1.0f, 1.0f}) {
    m.Cone({{side * 0.24f, 1.62f, -0.78f}, vec3(0.14f, 0.28f, 0.1f)}, 4, Solid(kWhite));
    m.Sphere({{side * 1.2f, 1.05f, -0.2f}, vec3(0.6f, 0.9f, 0.6f)}, 7, 4, Toned(skin));
  }
  // The studded iron club held up at the right.
  m.Cylinder({{1.45f, 1.5f, -0.5f}, vec3(0.32f, 1.8f, 0.32f), vec3(-20, 0, -15)}, 6,
             Toned(Shade(kInk, 1.6f)), 1.5f);
  // The studs climb the leaning club: each is 0.3 higher and 0.06 nearer the body, from (1.58,
  // 1.65) to (1.46, 2.25).
  for (int stud = 0; stud < 3; ++stud) {
    m.Sphere({{1.58f - stud * 0.06f, 1.65f + stud * 0.3f, -0.75f}, vec3(0.14f)}, 4, 3,
             Solid(kGold));
  }
}

void CrowTengu(MeshBuilder& m) {
  const Rgba feathers = BodyColour(12);
  const Rgba robe{120, 40, 50, 255};
  // The profile is radius against height, and it starts and ends on the axis so the robe is
  // closed. Lathe paint gets the real height rather than -0.5 to 0.5, so Toned brightens the robe
  // more towards the top: about 1.38 times at y = 1.6.
  m.Lathe({}, {{0, 0}, {1.1f, 0}, {0.95f, 0.8f}, {0.7f, 1.4f}, {0.3f, 1.6f}, {0, 1.62f}}, 10,
          Toned(robe));
  m.Sphere({{0, 1.75f, -0.1f}, vec3(1.15f, 1.05f, 1.1f)}, 9, 6, Toned(feathers, 0.2f));
  // Turning the cone -80 degrees about x swings its tip from straight up to almost straight at the
  // camera, which makes it a beak.
  m.Cone({{0, 1.65f, -0.85f}, vec3(0.4f, 0.8f, 0.35f), vec3(-80, 0, 0)}, 6, Toned(kGold));
  AddEyes(m, {0, 1.95f, -0.55f}, 0.5f, 0.28f, kGlow, kInk);
  AddBrows(m, {0, 1.95f, -0.55f}, 0.5f, 0.32f);
  // The little black cap and the great wings.
  m.Cylinder({{0, 2.35f, -0.1f}, vec3(0.4f, 0.3f, 0.4f)}, 6, Toned(kInk), 0.6f);
  const std::vector<vec2> wing = {{-0.6f, 0.1f}, {0.0f, 0.5f},   {0.7f, 0.8f},  {0.65f, 0.3f},
                                  {0.5f, -0.1f}, {0.25f, -0.2f}, {0.0f, -0.5f}, {-0.3f, -0.3f}};
  // One outline serves both wings: the negative x size mirrors it on the left, and the tilt
  // changes sign to match.
  for (float side : {-1.0f, 1.0f}) {
    m.Extrusion(
        {{side * 1.1f, 1.5f, 0.35f}, vec3(side * 1.25f, 0.1f, 1.4f), vec3(90, side * -15, 0)}, wing,
        Solid(Shade(feathers, 1.2f)), Solid(Shade(feathers, 0.8f)));
  }
}

void GiantArmour(MeshBuilder& m) {
  const Rgba steel = BodyColour(13);
  const Rgba lacing = Colour(palette::kCrimson);
  // Cuts the height into five bands and lightens the odd ones, while the even ones carry a crimson
  // strip near the middle. At y = 0 the band is int(2.5) = 2, so the colour is steel, or crimson
  // where |x| is below 0.1.
  const FacePaint plated = [steel, lacing](const vec3& unit) {
    const int band = static_cast<int>((unit.y + 0.5f) * 5);
    return band % 2 ? Shade(steel, 1.15f) : (std::abs(unit.x) < 0.1f ? lacing : steel);
  };
  for (float side : {-1.0f, 1.0f}) {
    m.Box({{side * 0.5f, 0.4f, 0}, vec3(0.65f, 0.8f, 0.75f)}, Toned(Shade(steel, 0.8f)));
    m.Box({{side * 1.25f, 1.5f, 0}, vec3(0.75f, 0.6f, 1.0f), vec3(0, 0, side * -20)}, plated);
  }
  m.Box({{0, 1.3f, 0}, vec3(1.9f, 1.2f, 1.3f)}, plated);
  m.Sphere({{0, 2.2f, -0.05f}, vec3(1.2f, 0.95f, 1.15f)}, 9, 5, Toned(steel, 0.2f));
  m.Cylinder({{0, 2.0f, 0}, vec3(1.7f, 0.2f, 1.55f)}, 10, Toned(Shade(steel, 0.8f)), 0.85f);
  m.Box({{0, 2.1f, -0.55f}, vec3(0.8f, 0.25f, 0.12f)}, Solid(kInk));
  // White and pupil share one colour, so each eye is a plain glow. They reach just in front of the
  // dark visor slit, whose face is at z = -0.61.
  AddEyes(m, {0, 2.12f, -0.6f}, 0.4f, 0.16f, kGlow, kGlow);
  // The golden crescent crest on the helmet's brow.
  const std::vector<vec2> crest = {{-0.9f, -0.1f}, {-0.75f, 0.7f}, {-0.4f, 0.1f}, {0, -0.3f},
                                   {0.4f, 0.1f},   {0.75f, 0.7f},  {0.9f, -0.1f}, {0, -0.55f}};
  // An extrusion lies flat with its thickness along y, so the -80 degree turn stands the crescent
  // nearly upright with its tips up.
  m.Extrusion({{0, 2.6f, -0.6f}, vec3(1.0f, 0.08f, 0.7f), vec3(-80, 0, 0)}, crest, Solid(kGold),
              Solid(Shade(kGold, 0.75f)));
}

void DragonHead(MeshBuilder& m) {
  const Rgba scales = BodyColour(14);
  const Rgba belly{236, 214, 140, 255};
  m.Cylinder({{0, 0.55f, 0.35f}, vec3(1.3f, 1.1f, 1.3f), vec3(-15, 0, 0)}, 8, Toned(scales), 0.85f);
  m.Sphere({{0, 1.45f, 0}, vec3(1.7f, 1.3f, 1.6f)}, 9, 6, Toned(scales));
  m.Box({{0, 1.3f, -0.95f}, vec3(1.05f, 0.55f, 1.0f)}, Toned(scales));
  m.Box({{0, 0.95f, -0.9f}, vec3(0.95f, 0.22f, 0.9f), vec3(12, 0, 0)}, Solid(belly));
  for (float side : {-1.0f, 1.0f}) {
    m.Sphere({{side * 0.3f, 1.6f, -1.45f}, vec3(0.14f, 0.1f, 0.1f)}, 4, 3, Solid(kInk));
    m.Cone({{side * 0.6f, 2.2f, 0.35f}, vec3(0.28f, 1.0f, 0.28f), vec3(40, 0, side * -25)}, 6,
           Toned(kGold));
    m.Box({{side * 0.95f, 1.15f, -1.25f}, vec3(0.9f, 0.05f, 0.05f), vec3(0, side * 30, side * 20)},
          Solid(kGold));
    // The negative height turns the cone over, so the fang points down.
    m.Cone({{side * 0.2f, 0.9f, -1.35f}, vec3(0.1f, -0.2f, 0.1f)}, 4, Solid(kWhite));
  }
  AddEyes(m, {0, 1.85f, -0.8f}, 0.75f, 0.3f, kGlow, kInk);
  AddBrows(m, {0, 1.85f, -0.8f}, 0.75f, 0.38f);
  // Crest spikes go down the back of the neck, each 0.25 lower and 0.42 further from the camera
  // than the last.
  for (int spike = 0; spike < 3; ++spike) {
    m.Cone({{0, 2.05f - spike * 0.25f, 0.1f + spike * 0.42f},
            vec3(0.25f, 0.5f, 0.35f),
            vec3(35, 0, 0)},
           5, Solid(Colour(palette::kCrimson)));
  }
}

}  // namespace

// Kinds other than 11, 12 and 13 get the dragon's shape and colour, though the mesh is still named
// after `kind`.
engine::Mesh MakeBossMesh(int kind) {
  MeshBuilder mesh(MonsterMeshName(kind));
  switch (kind) {
    case 11:
      RedOni(mesh);
      break;
    case 12:
      CrowTengu(mesh);
      break;
    case 13:
      GiantArmour(mesh);
      break;
    default:
      DragonHead(mesh);
      break;
  }
  // Shaped at a monster's scale for the shared parts, then shrunk so that twice the size still
  // fits the boss's collider.
  engine::Mesh made = std::move(mesh).Build();
  // Scaling about the origin keeps the feet on the floor. Drawn at twice the size, the boss ends
  // at 2 × 0.8 = 1.6 times its modelled measures.
  for (glm::vec3& vertex : made.vertices) vertex *= kBossShrink;
  return made;
}

}  // namespace game::art
