#pragma once

#include <cstdint>
#include <vector>

#include "game/art/sound/envelope.h"
#include "game/art/sound/waveform.h"

namespace game::art {

inline constexpr int kSoundSampleRate = 44100;

// The one small generator every sound is made of: an oscillator with a pitch slide, a pitch
// jump and vibrato, some noise, a low-pass (which may sweep) and a high-pass, under an
// envelope. An effect is a handful of these; an instrument is one per note.
struct Voice {
  Waveform wave = Waveform::Sine;
  float duty = 0.5F;  // the square's high share of a cycle
  float start = 0;    // seconds into the clip
  float length = 0.1F;
  float hz = 440;
  float slideToHz = 0;     // 0 keeps the pitch; the slide is exponential, as the ear hears
  float slideSeconds = 0;  // 0 slides over the whole note
  float jumpAfter = 0;     // 0 never jumps
  float jumpRatio = 1;
  float vibratoHz = 0;
  float vibratoDepth = 0;  // a share of the pitch
  float noise = 0;         // share of white noise mixed under the oscillator
  float lowPassHz = 0;     // 0 leaves the top open
  float lowPassToHz = 0;   // 0 keeps the low-pass still
  float highPassHz = 0;    // 0 leaves the bottom open
  float gain = 1;
  Envelope envelope;
  uint32_t seed = 1;

  // Adds the voice onto `out`, samples at `sampleRate`; whatever would fall past its end is
  // dropped.
  void MixInto(std::vector<float>& out, int sampleRate = kSoundSampleRate) const;
};

}  // namespace game::art
