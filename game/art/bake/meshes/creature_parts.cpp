/*
 * Adds eyes and horns to a caller's mesh builder and supplies the shading paint and body colours.
 * Pairs are made by running one part for side -1 and +1.
 */
#include "game/art/bake/meshes/creature_parts.h"

#include "game/art/monster_colors.h"

namespace game::art {

void AddEye(MeshBuilder& mesh, glm::vec3 at, float size, Rgba white, Rgba pupil) {
  mesh.Sphere({at, glm::vec3(size, size * 1.1f, size * 0.7f)}, 6, 4, Solid(white));
  // The pupil's front lies 0.45 of `size` forward against the white's 0.35, so it is not swallowed
  // by the eye.
  mesh.Sphere(
      {at + glm::vec3(0, 0, -size * 0.3f), glm::vec3(size * 0.5f, size * 0.6f, size * 0.3f)}, 5, 3,
      Solid(pupil));
}

void AddEyes(MeshBuilder& mesh, glm::vec3 centre, float spacing, float size, Rgba white,
             Rgba pupil) {
  for (float side : {-1.0f, 1.0f}) {
    AddEye(mesh, centre + glm::vec3(side * spacing / 2, 0, 0), size, white, pupil);
  }
}

void AddHorns(MeshBuilder& mesh, glm::vec3 centre, float spacing, float length, float width,
              float lean, Rgba colour) {
  for (float side : {-1.0f, 1.0f}) {
    // Raised by half its length because the cone is placed by its middle.
    const glm::vec3 base = centre + glm::vec3(side * spacing / 2, length / 2, 0);
    mesh.Cone({base, glm::vec3(width, length, width), glm::vec3(0, 0, -side * lean)}, 6,
              Toned(colour));
  }
}

FacePaint Toned(Rgba colour, float lift) {
  // With unit.y from -0.5 to 0.5, the factor runs from 1 - lift to 1 + lift: 0.88 to 1.12 by
  // default.
  return [colour, lift](const glm::vec3& unit) { return Shade(colour, 1 + unit.y * 2 * lift); };
}

Rgba BodyColour(int kind) {
  return Colour(MonsterBodyColor(kind));
}

}  // namespace game::art
