#pragma once

namespace game::art {

// The gentlest filter there is: one pole, 6 dB an octave. Enough to darken noise into a whoosh
// or thin it into a hiss, and cheap enough to retune every sample for a sweep.
class OnePoleFilter {
 public:
  enum class Kind { LowPass, HighPass };

  OnePoleFilter(Kind kind, float cutoffHz, int sampleRate);

  void SetCutoff(float cutoffHz);
  float Process(float input);

 private:
  Kind kind_;
  float sampleRate_;
  float coefficient_ = 0;
  float lowPassed_ = 0;
};

}  // namespace game::art
