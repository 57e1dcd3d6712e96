/*
 * Generates one voice sample by sample and adds it to a buffer. Each sample goes from the
 * oscillator through the noise mix, the low-pass and the high-pass, then is scaled by gain and
 * envelope. Pitch, cutoff and phase carry over from one sample to the next, and slides are made by
 * multiplying by a constant factor each time.
 */
#include "game/art/sound/voice.h"

#include <cmath>
#include <numbers>
#include <optional>

#include "game/art/sound/noise_source.h"
#include "game/art/sound/one_pole_filter.h"

namespace game::art {

namespace {

constexpr float kTwoPi = 2.0F * std::numbers::pi_v<float>;

// The per-sample factor that takes `from` to `to` over `samples` samples.
double GlideFactor(float from, float to, double samples) {
  // A factor of 1 means no glide, which is how a target of 0 keeps the value still. From 440 to
  // 880 over 2 samples the factor is about 1.414.
  if (to <= 0 || from <= 0 || samples < 1) return 1.0;
  return std::pow(static_cast<double>(to) / from, 1.0 / samples);
}

float Oscillate(Waveform wave, float phase, float duty, float heldNoise) {
  switch (wave) {
    case Waveform::Sine:
      return std::sin(kTwoPi * phase);
    case Waveform::Square:
      return phase < duty ? 1.0F : -1.0F;
    case Waveform::Triangle:
      // Rises from -1 at phase 0 to 1 at 0.5, then falls back; phase 0.75 gives 0.
      return phase < 0.5F ? 4.0F * phase - 1.0F : 3.0F - 4.0F * phase;
    case Waveform::Saw:
      return 2.0F * phase - 1.0F;
    case Waveform::Noise:
      return heldNoise;
  }
  return 0;
}

}  // namespace

void Voice::MixInto(std::vector<float>& out) const {
  const auto rate = static_cast<double>(kSoundSampleRate);
  const auto first = static_cast<long long>(std::llround(start * rate));
  const auto count = static_cast<long long>(std::llround(length * rate));
  if (first < 0 || count <= 0) return;
  const auto size = static_cast<long long>(out.size());

  NoiseSource noiseSource(seed);
  std::optional<OnePoleFilter> lowPass;
  std::optional<OnePoleFilter> highPass;
  if (lowPassHz > 0) lowPass.emplace(OnePoleFilter::Kind::LowPass, lowPassHz, kSoundSampleRate);
  if (highPassHz > 0) {
    highPass.emplace(OnePoleFilter::Kind::HighPass, highPassHz, kSoundSampleRate);
  }

  const double slideSamples = (slideSeconds > 0 ? slideSeconds : length) * rate;
  const double slideFactor = GlideFactor(hz, slideToHz, slideSamples);
  const double sweepFactor = GlideFactor(lowPassHz, lowPassToHz, count);
  const auto jumpSample = static_cast<long long>(std::llround(jumpAfter * rate));

  double pitch = hz;
  double cutoff = lowPassHz;
  float phase = 0;
  float heldNoise = noiseSource.Next();
  for (long long i = 0; i < count && first + i < size; ++i) {
    const float time = static_cast<float>(i / rate);
    if (jumpAfter > 0 && i == jumpSample) pitch *= jumpRatio;
    float frequency = static_cast<float>(pitch);
    // Applied to a copy of the pitch, so the wobble does not build up in the slide.
    if (vibratoDepth > 0) frequency *= 1.0F + vibratoDepth * std::sin(kTwoPi * vibratoHz * time);

    float value = Oscillate(wave, phase, duty, heldNoise);
    if (noise > 0) value = (1.0F - noise) * value + noise * noiseSource.Next();
    if (lowPass) {
      if (sweepFactor != 1.0) {
        cutoff *= sweepFactor;
        lowPass->SetCutoff(static_cast<float>(cutoff));
      }
      value = lowPass->Process(value);
    }
    if (highPass) value = highPass->Process(value);
    out[first + i] += gain * envelope.LevelAt(time, length) * value;

    // Phase counts cycles, not radians: 441 Hz moves it by 0.01 a sample.
    phase += frequency / static_cast<float>(rate);
    if (phase >= 1.0F) {
      phase -= std::floor(phase);
      // Held noise changes once a cycle, so its pitch is heard the way an oscillator's is.
      heldNoise = noiseSource.Next();
    }
    // Once the slide's time is up the pitch stays where it arrived. A jump multiplies the same
    // variable, so a slide goes on from the jumped pitch.
    if (static_cast<double>(i) < slideSamples) pitch *= slideFactor;
  }
}

}  // namespace game::art
