/*
 * Turns an effect and a monster kind into the look an emitter starts from, and into a repeatable
 * seed for it. LookOf picks one builder, which starts from the engine's default look and overrides
 * some fields, so a field left out keeps the engine's value. BigHitFlash and MonsterAura start
 * from HitFlash and PowerFull instead, so a change to either base also reaches the look derived
 * from it. Nothing is stored between calls.
 */
#include "game/art/particle_looks.h"

#include "game/art/monster_colors.h"
#include "game/art/palette.h"

namespace game::art {
namespace {

glm::vec4 Rgba(palette::Rgb rgb, float alpha = 1) {
  return {static_cast<float>(rgb.red()), static_cast<float>(rgb.green()),
          static_cast<float>(rgb.blue()), alpha};
}

// The sign test comes first, so a negative kind never reaches MonsterBodyColor from here. There is
// no upper check: the caller must keep the kind in range.
glm::vec4 KindRgba(int kind, float alpha = 1) {
  return kind < 0 ? Rgba(palette::kGold, alpha) : Rgba(MonsterBodyColor(kind), alpha);
}

// Towards white, so a dark monster's sparks still read against the floor.
glm::vec4 Lighter(glm::vec4 colour, float amount) {
  // Each channel covers `amount` of its distance to 1: 0.2 with amount 0.25 becomes 0.2 + 0.8 *
  // 0.25 = 0.4, and a channel already at 1 stays there. Alpha passes through unchanged.
  return {colour.x + (1 - colour.x) * amount, colour.y + (1 - colour.y) * amount,
          colour.z + (1 - colour.z) * amount, colour.w};
}

// Drops only the alpha, so a look ending on this colour keeps its hue as it vanishes instead of
// turning towards black.
glm::vec4 Faded(glm::vec4 colour) {
  return {colour.x, colour.y, colour.z, 0};
}

engine::ParticleLook HitFlash() {
  engine::ParticleLook look;
  look.sprite = "fx_star";
  look.startColor = {1, 1, 1, 1};
  look.endColor = {1, 1, 0.8f, 0};
  look.startSize = 1.6f;
  look.endSize = 0.5f;
  look.speed = 0.3f;
  look.gravity = {0, 0, 0};
  look.spin = 240;
  look.additive = true;
  return look;
}

engine::ParticleLook HitSparks(int kind) {
  engine::ParticleLook look;
  look.sprite = "fx_spark";
  look.startColor = Lighter(KindRgba(kind), 0.25f);
  look.endColor = Faded(KindRgba(kind));
  look.startSize = 0.55f;
  look.endSize = 0.15f;
  look.speed = 7;
  look.spread = 70;
  look.gravity = {0, -14, 0};
  look.drag = 2.5f;
  look.spin = 90;
  look.additive = true;
  return look;
}

engine::ParticleLook BigHitRing() {
  engine::ParticleLook look;
  look.sprite = "fx_ring";
  look.startColor = {1, 1, 1, 0.9f};
  look.endColor = Faded(Rgba(palette::kGold));
  look.startSize = 0.6f;
  look.endSize = 4.5f;
  look.speed = 0;
  // Zero like the speed, so the ring grows in place from 0.6 to 4.5 instead of drifting.
  look.speedJitter = 0;
  look.gravity = {0, 0, 0};
  look.additive = true;
  return look;
}

engine::ParticleLook BigHitFlash() {
  // The sprite, end colour, zero gravity, spin and additive blending stay those of the small
  // flash.
  engine::ParticleLook look = HitFlash();
  look.startSize = 2.8f;
  look.endSize = 0.8f;
  look.speed = 2;
  look.startColor = Lighter(Rgba(palette::kGold), 0.6f);
  return look;
}

engine::ParticleLook Blood(int kind) {
  engine::ParticleLook look;
  look.sprite = "fx_splash";
  look.startColor = KindRgba(kind);
  look.endColor = Faded(KindRgba(kind));
  look.startSize = 0.5f;
  look.endSize = 0.9f;
  look.speed = 5;
  look.spread = 60;
  look.gravity = {0, -16, 0};
  look.drag = 1.5f;
  look.spin = 60;
  return look;
}

engine::ParticleLook Explosion() {
  engine::ParticleLook look;
  look.sprite = "fx_puff";
  look.startColor = Lighter(Rgba(palette::kGold), 0.3f);
  look.endColor = {0.95f, 0.42f, 0.11f, 0};
  look.startSize = 1.4f;
  look.endSize = 3.2f;
  look.speed = 6;
  look.gravity = {0, 2, 0};
  look.drag = 4;
  look.spin = 45;
  look.additive = true;
  return look;
}

engine::ParticleLook Smoke() {
  engine::ParticleLook look;
  look.sprite = "fx_puff";
  look.startColor = Rgba(palette::kInk, 0.75f);
  look.endColor = Rgba(palette::kInk, 0);
  look.startSize = 1.2f;
  look.endSize = 3.0f;
  look.speed = 2.5f;
  look.spread = 50;
  look.gravity = {0, 3, 0};
  look.drag = 1.5f;
  look.spin = 30;
  return look;
}

engine::ParticleLook Eat() {
  engine::ParticleLook look;
  look.sprite = "fx_sparkle";
  look.startColor = Lighter(Rgba(palette::kJade), 0.3f);
  look.endColor = Faded(Rgba(palette::kJade));
  look.startSize = 0.7f;
  look.endSize = 0.2f;
  look.speed = 3;
  look.spread = 60;
  look.gravity = {0, 2, 0};
  look.drag = 2;
  look.spin = 120;
  look.additive = true;
  return look;
}

engine::ParticleLook PowerFull() {
  engine::ParticleLook look;
  look.sprite = "fx_glow";
  // Large enough to stand out round the ninja's body, which hides the aura's core.
  look.startColor = Rgba(palette::kSky, 0.95f);
  look.endColor = Faded(Lighter(Rgba(palette::kSky), 0.5f));
  look.startSize = 1.6f;
  look.endSize = 0.5f;
  look.speed = 1.8f;
  look.spread = 180;
  look.gravity = {0, 2.5f, 0};
  look.drag = 0.5f;
  look.additive = true;
  // The aura follows the ninja rather than trailing behind it.
  look.worldSpace = false;
  return look;
}

engine::ParticleLook MonsterAura(int kind) {
  // Brings along worldSpace = false, so this aura also moves with its owner, and the sprite,
  // spread, gravity and drag of the gauge's aura.
  engine::ParticleLook look = PowerFull();
  look.startColor = Lighter(KindRgba(kind, 0.7f), 0.2f);
  look.endColor = Faded(KindRgba(kind));
  look.startSize = 1.2f;
  look.endSize = 0.4f;
  look.speed = 1.2f;
  return look;
}

}  // namespace

engine::ParticleLook LookOf(ParticleEffect effect, int kind) {
  switch (effect) {
    case ParticleEffect::HitFlash:
      return HitFlash();
    case ParticleEffect::HitSparks:
      return HitSparks(kind);
    case ParticleEffect::BigHitRing:
      return BigHitRing();
    case ParticleEffect::BigHitFlash:
      return BigHitFlash();
    case ParticleEffect::Blood:
      return Blood(kind);
    case ParticleEffect::Explosion:
      return Explosion();
    case ParticleEffect::Smoke:
      return Smoke();
    case ParticleEffect::Eat:
      return Eat();
    case ParticleEffect::PowerFull:
      return PowerFull();
    case ParticleEffect::MonsterAura:
      return MonsterAura(kind);
  }
  // Reached only by a value outside the enumerators. The switch has no default, so a compiler can
  // warn when a new effect lacks its case.
  return {};
}

uint32_t ParticleSeed(ParticleEffect effect, int kind, uint32_t copy) {
  // FNV-1a over the three numbers: neighbours in any of them land far apart.
  uint32_t hash = 2166136261u;
  // Adding 1 maps the default kind -1 to 0 and kind 19 to 20. Each number goes in as four bytes,
  // lowest first, taken by shifts, so the seed does not depend on the machine's byte order.
  for (uint32_t part : {static_cast<uint32_t>(effect), static_cast<uint32_t>(kind + 1), copy}) {
    for (int shift = 0; shift < 32; shift += 8) {
      hash = (hash ^ ((part >> shift) & 0xFFu)) * 16777619u;
    }
  }
  // Zero is never returned; 1 takes its place.
  return hash == 0 ? 1 : hash;
}

}  // namespace game::art
