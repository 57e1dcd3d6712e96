#pragma once

#include <cstdint>

#include "engine/render/particle_system.h"

namespace game::art {

// Every particle effect the game shows; a template may stack two emitters (a flash and its
// sparks) for one effect.
enum class ParticleEffect {
  HitFlash,     // the white star where a dart strikes
  HitSparks,    // sparks in the struck monster's colour
  BigHitRing,   // the ring a kill leaves
  BigHitFlash,  // the large star of a kill
  Blood,        // cartoon splashes in the monster's colour
  Explosion,    // the bomb's orange-yellow fireball
  Smoke,        // the ink smoke rising where the bomb went off
  Eat,          // green sparkles when a ninja eats a slice
  PowerFull,    // the looping sky-blue aura of a full gauge
  MonsterAura,  // a looping glow in the monster's colour
};
inline constexpr int kParticleEffectCount = 10;

// How an effect looks; `kind` (a monster kind 0..19) colours the effects that take the monster's
// colour, and the others ignore it. A negative kind gives those effects a neutral gold.
engine::ParticleLook LookOf(ParticleEffect effect, int kind = -1);

// A seed per emitter, so two emitters never draw the same burst: from the effect, the monster
// kind and the how-many-th copy of its template this is.
uint32_t ParticleSeed(ParticleEffect effect, int kind, uint32_t copy);

}  // namespace game::art
