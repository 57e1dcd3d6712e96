#pragma once

#include "engine/render/mesh.h"

namespace game::art {

// The bosses 11 red oni, 12 crow tengu, 13 giant armour, 14 dragon head: darker, horned or
// crowned, and bulkier than the monsters at the same scale (the game draws them twice as large).
engine::Mesh MakeBossMesh(int kind);

}  // namespace game::art
