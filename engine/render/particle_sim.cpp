#include "engine/render/particle_sim.h"

#include <algorithm>
#include <cmath>

#include "engine/render/particle_system.h"
#include "engine/scene/transform.h"

namespace engine {
namespace {

constexpr float kTwoPi = 6.28318530718f;
// Draws per particle, so that each has its own stream of values.
enum Draw : uint32_t { kAzimuth, kPolar, kSpeed, kTurn, kSpin };

uint32_t Mix(uint32_t h) {
  // A 32-bit finaliser with good avalanche: neighbouring inputs give unrelated outputs.
  h ^= h >> 16;
  h *= 0x7feb352dU;
  h ^= h >> 15;
  h *= 0x846ca68bU;
  h ^= h >> 16;
  return h;
}

// The initial direction inside the cone about the local up axis, uniform over its cap.
glm::vec3 ConeDirection(float spreadDegrees, float polarDraw, float azimuthDraw) {
  const float spread = glm::radians(std::clamp(spreadDegrees, 0.0f, 180.0f));
  const float cosTheta = 1 - polarDraw * (1 - std::cos(spread));
  const float sinTheta = std::sqrt(std::max(0.0f, 1 - cosTheta * cosTheta));
  const float phi = azimuthDraw * kTwoPi;
  return {sinTheta * std::cos(phi), cosTheta, sinTheta * std::sin(phi)};
}

// Where a particle is `age` seconds after birth: drag slows its start velocity exponentially
// while gravity pulls undamped, which keeps the path closed-form.
glm::vec3 Displacement(glm::vec3 velocity, const ParticleLook& look, float age) {
  const float travel = look.drag > 0 ? (1 - std::exp(-look.drag * age)) / look.drag : age;
  return velocity * travel + look.gravity * (0.5f * age * age);
}

}  // namespace

float ParticleSim::Hash01(uint32_t seed, uint32_t particle, uint32_t cycle, uint32_t draw) {
  uint32_t h = Mix(seed ^ 0x9e3779b9U);
  h = Mix(h ^ particle);
  h = Mix(h ^ (cycle * 0x85ebca6bU));
  h = Mix(h ^ (draw * 0xc2b2ae35U));
  return static_cast<float>(h >> 8) / static_cast<float>(1u << 24);
}

void ParticleSim::Simulate(const ParticleSystem& system, double now,
                           std::vector<SimulatedParticle>& out) {
  const Transform& transform = system.transform();
  Simulate(system, transform.position(), transform.rotation(), now, out);
}

void ParticleSim::Simulate(const ParticleSystem& system, glm::vec3 origin, glm::quat orientation,
                           double now, std::vector<SimulatedParticle>& out) {
  if (!system.everStarted() || system.emissionCount <= 0 || system.startLifetime <= 0) return;
  const ParticleLook& look = system.look;
  const double start = system.cycleStartTime();
  const double emissionEnd = system.emissionEndTime();
  const double firstShown = std::max(system.clearedBeforeTime(), now - system.startLifetime);
  const double lastShown = std::min(emissionEnd, now);
  if (firstShown > lastShown) return;
  // A cycle without length is one burst, looping or not.
  const bool cycles = system.loop && system.duration > 0;
  const double cycleLength = cycles ? system.duration : 0;
  const double step = std::max(0.0, static_cast<double>(system.duration)) / system.emissionCount;
  const int64_t firstCycle =
      cycles ? std::max<int64_t>(
                   0, static_cast<int64_t>(std::floor((firstShown - start) / cycleLength)))
             : 0;
  const int64_t lastCycle =
      cycles ? static_cast<int64_t>(std::floor((lastShown - start) / cycleLength)) : 0;
  for (int64_t cycle = firstCycle; cycle <= lastCycle; ++cycle) {
    const double cycleStart = start + static_cast<double>(cycle) * cycleLength;
    for (int i = 0; i < system.emissionCount; ++i) {
      const double born = cycleStart + i * step;
      // Born at or after the clear, before emission ended (a burst of no duration ends as it
      // begins), and not yet past its lifetime.
      const bool emitted = born < emissionEnd || (step == 0 && born <= emissionEnd);
      if (born < firstShown || born > now || !emitted) continue;
      if (now - born >= system.startLifetime) continue;
      const auto index = static_cast<uint32_t>(i);
      const auto cycleIndex = static_cast<uint32_t>(cycle);
      auto draw = [&](Draw which) { return Hash01(system.seed, index, cycleIndex, which); };
      const float age = static_cast<float>(now - born);
      const float t = age / system.startLifetime;
      const glm::vec3 direction =
          orientation * ConeDirection(look.spread, draw(kPolar), draw(kAzimuth));
      const float speed = look.speed * (1 + look.speedJitter * (2 * draw(kSpeed) - 1));
      SimulatedParticle particle;
      particle.position = origin + Displacement(direction * speed, look, age) * system.scale;
      particle.size = glm::mix(look.startSize, look.endSize, t) * system.scale;
      particle.color = glm::mix(look.startColor, look.endColor, t);
      particle.rotation =
          draw(kTurn) * kTwoPi + glm::radians(look.spin) * (2 * draw(kSpin) - 1) * age;
      out.push_back(particle);
    }
  }
}

}  // namespace engine
