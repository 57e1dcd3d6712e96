#pragma once

#include "engine/render/mesh.h"

namespace game::art {

// The ninja faces +z, away from the battle camera. Run 0 holds the clothes in white and greys,
// which the rank material colours; run 1 the skin, mask, eyes, belt and feet in their own colours.
// The body stands on y = 0; the head is made about its own origin, where the body's neck is.
engine::Mesh MakeNinjaBody();
engine::Mesh MakeNinjaHead();

}  // namespace game::art
