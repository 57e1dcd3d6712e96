#pragma once

#include "engine/render/mesh.h"

namespace game::art {

// What monsters drop: the coin (standing up, it spins about y) and the three slices of each
// monster kind in its body colour (0 a wedge, 1 a chunk, 2 a round slice).
engine::Mesh MakeCoin();
engine::Mesh MakeSlice(int kind, int variant);

}  // namespace game::art
