#pragma once

#include "engine/render/mesh.h"

namespace game::art {

// The monster of a kind of the kind table (bosses included), standing on y = 0, facing -z, about the size of
// its collider (radius 1.2; a boss's mesh is drawn twice as large as it is made).
engine::Mesh MakeMonsterMesh(int kind);

}  // namespace game::art
