#pragma once

#include <cstdint>
#include <string>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/scene/component.h"

namespace engine {

// How an emitter's particles look and move; the drawing backend simulates them from the cycle's
// start time and the emitter's seed, never from the game's random source.
struct ParticleLook {
  // A picture of the baked atlas each particle shows.
  std::string sprite = "fx_dot";
  glm::vec4 startColor{1, 1, 1, 1};
  glm::vec4 endColor{1, 1, 1, 0};
  // World units across, at birth and at the end of its life.
  float startSize = 0.4f;
  float endSize = 0.1f;
  // Start speed in units a second, each particle's speed varied by up to `speedJitter` of it.
  float speed = 4;
  float speedJitter = 0.5f;
  // Half-angle in degrees of the cone about the object's up (y) axis particles leave in; 180
  // spreads them over the whole sphere.
  float spread = 180;
  glm::vec3 gravity{0, -6, 0};
  // Fraction of speed lost per second.
  float drag = 1;
  // Degrees a second each particle turns, either way.
  float spin = 0;
  // Added to what lies behind (glows, sparks) rather than blended over it (smoke).
  bool additive = false;
  // The particles stay where they were emitted rather than moving with the object.
  bool worldSpace = true;
};

// A particle emitter, headless: it knows whether it plays and whether particles are still shown;
// drawing them is the backend's part. One cycle emits `emissionCount` particles over `duration`
// seconds and each shows for `startLifetime` seconds, all on scaled time read from the clock.
class ParticleSystem : public Component {
 public:
  float duration = 1;
  bool loop = false;
  // Plays every time the object becomes active.
  bool playOnAwake = true;
  float startLifetime = 1;
  int emissionCount = 10;
  ParticleLook look;
  // Varies the particles from one emitter to the next; the same seed draws the same burst.
  uint32_t seed = 1;
  // Draws the particles this many times their look's sizes and distances (one look serving a
  // small and a large burst).
  float scale = 1;

  ~ParticleSystem() override;

  // Starts a cycle; a system that is already playing goes on undisturbed.
  void Play();
  // Ends emission; the particles already shown fade out over their lifetime.
  void Stop();
  // Removes the particles shown; emission, if it runs, goes on.
  void Clear();

  // Emitting: from Play until `duration` has passed (forever when looping) or Stop.
  bool isPlaying() const;
  // Emitting, or particles from earlier emission still shown.
  bool IsAlive() const;
  // Seconds into the current cycle, 0 when not playing.
  float time() const;
  // For the drawing backend: scaled time at which the current cycle began, at which emission
  // ended (infinity while it goes on), and before which particles were cleared (or -infinity).
  double cycleStartTime() const { return startedAt_; }
  double emissionEndTime() const { return started_ ? EmissionEnd() : startedAt_; }
  double clearedBeforeTime() const;
  bool everStarted() const { return started_; }

  void OnEnable() override;
  void OnDisable() override;

 private:
  void InPlayChanged() override;
  double Now() const;
  // When the cycle's emission ends (infinity while a looping cycle runs).
  double EmissionEnd() const;

  // A cycle was started since the object became active.
  bool started_ = false;
  double startedAt_ = 0;
  // Emission ended early by Stop.
  bool stopped_ = false;
  double stoppedAt_ = 0;
  // Particles emitted before this time were removed by Clear.
  bool cleared_ = false;
  double clearedAt_ = 0;
};

}  // namespace engine
