#pragma once

#include <glm/vec3.hpp>

#include "engine/scene/world.h"
#include "game/scenes/scene_context.h"

namespace game {

class AimController;

// Field x of the ninjas at positions 0, 1 and 2.
inline constexpr float kNinjaX[3] = {-3.0f, 0.0f, 3.0f};

// The battle camera: low behind the ninjas and tilted gently down the floor, so that the ninjas at
// z -9 stand whole, gauges included, above the bottom HUD (feet at about 62 % of the screen's
// height), the far end (z 32) comes in at about 30 %, and the horizon with the map's scenery
// stays in view at about 15 %, under the top bar's counters.
inline constexpr glm::vec3 kBattleCameraPosition{0, 8.7f, -24};
inline constexpr float kBattleCameraPitch = 22;
inline constexpr float kBattleCameraFieldOfView = 60;
// The screen that view was framed on: a taller one keeps the field's width and shows more sky and
// floor.
inline constexpr float kBattleCameraReferenceAspect = 9.0f / 16.0f;

// A dart: tag "dart", a trigger, a spinning blade and its picture.
engine::Template MakeNormalDartTemplate();
// The ninja at a position, with its fire position, sound source, aim line, gauge and trail.
engine::Template MakeNinjaTemplate();

// The three ninjas under context.playerParent (or the field root), handed to the GameManager
// when there is one; the dart pool and its container; the ultimate's launcher and big dart;
// and the full-screen touch surface as the first child of the HUD canvas, so every HUD button
// lies over it. Returns the touch surface's AimController.
AimController& BuildCombat(engine::World& world, SceneContext& context);

}  // namespace game
