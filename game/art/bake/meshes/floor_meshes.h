#pragma once

#include "engine/render/mesh.h"

namespace game::art {

// The floor's flat pieces, textured with one repeat of their picture per cell (uvs 0..1):
// the floor ahead (z 0..100 from its origin) and the tile behind it (z -25..25 about its own),
// the wind streak's quad, and the aim ring laid on the floor.
engine::Mesh MakeFloor();
engine::Mesh MakeFloorTile();
engine::Mesh MakeWind();
engine::Mesh MakeTargetRing();

}  // namespace game::art
