#pragma once

#include "engine/render/mesh.h"

namespace game::art {

// The things on the floor that darts break: the clay jar (whole and broken) and the bomb, each
// about its collider (radius 1 about y = 1).
engine::Mesh MakeJar();
engine::Mesh MakeBrokenJar();
engine::Mesh MakeBomb();

}  // namespace game::art
