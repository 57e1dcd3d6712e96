#pragma once

#include <vector>

#include "engine/scene/world.h"

namespace game {

struct SceneContext;

// Monster kinds with a template; kinds 11..14 are bosses.
inline constexpr int kMonsterKinds = 20;
inline constexpr int kFirstBossKind = 11;
inline constexpr int kLastBossKind = 14;

// The template of monster `type`: a root tagged "enemy" with a trigger collider, animator,
// audio source, Enemy (Boss_1 for the boss kinds), "EffectRoot", "UICanvas/hpSlider" and
// "TargetMarker".
engine::Template MonsterTemplate(int type);
// Breakable kind 0 (jar) or 1 (bomb), tagged "surprise".
engine::Template SurpriseTemplate(int kind);

// Fills GamePrefab's monster and breakable template lists (found in the scene).
void BuildMonsters(engine::World& world, SceneContext& context);

}  // namespace game
