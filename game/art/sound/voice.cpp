#include "game/art/sound/voice.h"

#include <algorithm>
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

// The polynomial band-limited step: the residue that rounds off a jump over the sample on each
// side of it, so squares and saws keep their harmonics below the rate's half instead of
// folding them back as tones that are not in the note.
float PolyBlep(float phase, float phaseStep) {
  if (phase < phaseStep) {
    const float t = phase / phaseStep;
    return t + t - t * t - 1.0F;
  }
  if (phase > 1.0F - phaseStep) {
    const float t = (phase - 1.0F) / phaseStep;
    return t * t + t + t + 1.0F;
  }
  return 0;
}

float Oscillate(Waveform wave, float phase, float phaseStep, float duty, float heldNoise) {
  switch (wave) {
    case Waveform::Sine:
      return std::sin(kTwoPi * phase);
    case Waveform::Square: {
      const float fall = phase - duty < 0 ? phase - duty + 1.0F : phase - duty;
      return (phase < duty ? 1.0F : -1.0F) + PolyBlep(phase, phaseStep) - PolyBlep(fall, phaseStep);
    }
    case Waveform::Triangle:
      return phase < 0.5F ? 4.0F * phase - 1.0F : 3.0F - 4.0F * phase;
    case Waveform::Saw:
      return 2.0F * phase - 1.0F - PolyBlep(phase, phaseStep);
    case Waveform::Noise:
      return heldNoise;
  }
  return 0;
}

}  // namespace

void Voice::MixInto(std::vector<float>& out, int sampleRate) const {
  const auto rate = static_cast<double>(sampleRate);
  const auto first = static_cast<long long>(std::llround(start * rate));
  const auto count = static_cast<long long>(std::llround(length * rate));
  if (first < 0 || count <= 0) return;
  const auto size = static_cast<long long>(out.size());

  NoiseSource noiseSource(seed);
  std::optional<OnePoleFilter> lowPass;
  std::optional<OnePoleFilter> highPass;
  if (lowPassHz > 0) lowPass.emplace(OnePoleFilter::Kind::LowPass, lowPassHz, sampleRate);
  if (highPassHz > 0) {
    highPass.emplace(OnePoleFilter::Kind::HighPass, highPassHz, sampleRate);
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
    if (vibratoDepth > 0) frequency *= 1.0F + vibratoDepth * std::sin(kTwoPi * vibratoHz * time);

    const float phaseStep = frequency / static_cast<float>(rate);
    float value = Oscillate(wave, phase, std::min(phaseStep, 0.5F), duty, heldNoise);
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

    phase += phaseStep;
    if (phase >= 1.0F) {
      phase -= std::floor(phase);
      // Held noise changes once a cycle, so its pitch is heard the way an oscillator's is.
      heldNoise = noiseSource.Next();
    }
    if (static_cast<double>(i) < slideSamples) pitch *= slideFactor;
  }
}

}  // namespace game::art
