#pragma once

#include <array>

#include "game/art/palette.h"

// What surrounds each map's floor: its sky and the haze the far floor and the scenery sink into.
// The scenery's baker and the camera's fog read the same values, so the far floor, the sky's
// foot and the scenery's base meet in one colour.
namespace game::art::worlds {

struct World {
  palette::Rgb skyTop;
  // Also the fog: the horizon is where the floor disappears.
  palette::Rgb horizon;
};

// 0 bamboo grove: pale gold under soft green-blue; 1 temple court: warm dusk; 2 snow peak:
// cold white-blue; 3 volcano: smoky red-brown.
constexpr std::array<World, 4> kWorlds = {
    World{palette::FromHex(0x7EC8C4), palette::FromHex(0xF2E6AE)},
    World{palette::FromHex(0x6B5B95), palette::FromHex(0xF4B183)},
    World{palette::FromHex(0x8DB6E2), palette::FromHex(0xEAF3FB)},
    World{palette::FromHex(0x3A2428), palette::FromHex(0x9A4F3C)},
};

// Ground distance from the camera, in world units, over which fogged meshes fade into the
// horizon: monsters enter clear of it, and the floor runs on past its end.
constexpr float kFogStart = 50;
constexpr float kFogEnd = 105;

}  // namespace game::art::worlds
