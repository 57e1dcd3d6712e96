#pragma once

#include "engine/scene/world.h"
#include "game/scenes/scene_context.h"

namespace game {

class LandManager;

// Templates of the field's pooled objects.
engine::Template MakeMoneyTemplate();
engine::Template MakeSliceTemplate(int kind);
engine::Template MakeDeadEffectTemplate();
engine::Template MakeHitEffectTemplate();
engine::Template MakeBigHitEffectTemplate();
engine::Template MakeBloodEffectTemplate(int kind);
engine::Template MakeBoomEffectTemplate(int kind);
engine::Template MakeEatEffectTemplate();

// The floor, the wind, the stage with its parents and target marker, and the effect managers
// (on context.managers); fills the field's entries of GamePrefab when the scene has one, and
// sets context.playerParent.
LandManager& BuildField(engine::World& world, SceneContext& context);

}  // namespace game
