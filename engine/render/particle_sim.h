#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

class ParticleSystem;

// One particle as it shows at a moment: where, how big (world units across), its colour
// (straight alpha) and its turn in radians.
struct SimulatedParticle {
  glm::vec3 position{0};
  float size = 0;
  glm::vec4 color{1};
  float rotation = 0;
};

// Computes an emitter's live particles from its settings, its seed and its cycle times alone, so
// the same moment always shows the same particles and drawing changes nothing in the scene.
// Particle i of a cycle is born at start + i * duration / emissionCount (a looping emitter
// repeats cycles every `duration`); its direction, speed, turn and spin come from a hash of
// (seed, i, cycle), never from the game's random source.
class ParticleSim {
 public:
  // The particles of `system` at scaled time `now`, appended to `out`. The emitter's current
  // world position and rotation place them all, world space or not: the game's emitters hardly
  // move while their particles live, and this keeps the simulation free of any history.
  static void Simulate(const ParticleSystem& system, double now,
                       std::vector<SimulatedParticle>& out);

  // The same from explicit placement, for emitters not in a scene.
  static void Simulate(const ParticleSystem& system, glm::vec3 origin, glm::quat orientation,
                       double now, std::vector<SimulatedParticle>& out);

  // A value in [0, 1) drawn from (seed, particle, cycle, which draw).
  static float Hash01(uint32_t seed, uint32_t particle, uint32_t cycle, uint32_t draw);
};

}  // namespace engine
