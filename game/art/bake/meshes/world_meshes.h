#pragma once

#include "engine/render/mesh.h"

namespace game::art {

// Map i's far scenery, standing beyond the floor's end in field coordinates, its foot in the
// map's haze; and its props beside the floor, in the floor's own coordinates.
engine::Mesh MakeBackdrop(int map);
engine::Mesh MakeSideProps(int map);

}  // namespace game::art
