#pragma once

#include "engine/scene/component.h"

namespace engine {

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

  void OnEnable() override;
  void OnDisable() override;

 private:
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
