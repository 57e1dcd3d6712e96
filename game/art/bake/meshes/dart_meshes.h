#pragma once

#include "engine/render/mesh.h"

namespace game::art {

// Throwing stars lying flat (they spin about y in flight): the plain dart and the ultimate's
// big one, which the game draws three times as large.
engine::Mesh MakeDartBlade();
engine::Mesh MakeBigDartBlade();

}  // namespace game::art
