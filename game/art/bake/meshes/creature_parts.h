#pragma once

#include <glm/vec3.hpp>

#include "game/art/bake/meshes/mesh_builder.h"

namespace game::art {

// Parts every creature shares, facing the battle camera (towards -z).

// A white eye at `at` with an ink pupil set forward, `size` across.
void AddEye(MeshBuilder& mesh, glm::vec3 at, float size, Rgba white, Rgba pupil);
// A pair of eyes mirrored about x = 0, `spacing` apart.
void AddEyes(MeshBuilder& mesh, glm::vec3 centre, float spacing, float size,
             Rgba white = {255, 255, 255, 255}, Rgba pupil = {30, 27, 46, 255});
// A pair of horns (cones) leaning outward by `lean` degrees from the top of a head.
void AddHorns(MeshBuilder& mesh, glm::vec3 centre, float spacing, float length, float width,
              float lean, Rgba colour);
// A face's paint that lightens the top and darkens the bottom of a unit part, so a single
// colour reads as rounded even before the light falls on it.
FacePaint Toned(Rgba colour, float lift = 0.12f);

// The creature's body colour by kind.
Rgba BodyColour(int kind);

}  // namespace game::art
