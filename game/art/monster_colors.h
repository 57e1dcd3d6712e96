#pragma once

#include "game/art/palette.h"

namespace game::art {

// The main body colour of each monster kind (its row of the kind table), shared by its mesh, its
// slices and its particles so that a hit, a splash and a slice all read as coming from that
// monster. An unknown kind gets ink, which shows the mistake without crashing.
palette::Rgb MonsterBodyColor(int kind);

}  // namespace game::art
