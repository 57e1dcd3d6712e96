#pragma once

#include <vector>

#include "engine/scene/world.h"

namespace game {

struct SceneContext;

// The template of monster `type` (a row of art::kMonsterKindTable): a root tagged "enemy" with a
// trigger collider, animator, audio source, Enemy (Boss_1 for the boss kinds), "EffectRoot",
// "UICanvas/hpSlider" and "TargetMarker".
engine::Template MonsterTemplate(int type);
// Breakable kind 0 (jar) or 1 (bomb), tagged "surprise".
engine::Template SurpriseTemplate(int kind);

// Fills GamePrefab's monster and breakable template lists (found in the scene).
void BuildMonsters(engine::World& world, SceneContext& context);

}  // namespace game
