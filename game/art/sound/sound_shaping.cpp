/*
 * Shapes a mixed buffer in place, each function working on the whole clip. The functions share no
 * state, but their order matters to the caller: echoes, folding and offset removal can change the
 * loudest sample, so scaling to a peak belongs after them.
 */
#include "game/art/sound/sound_shaping.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "game/art/sound/voice.h"

namespace game::art {

void AddEcho(std::vector<float>& samples, float delaySeconds, float feedback, int repeats) {
  const auto delay = static_cast<std::size_t>(std::lround(delaySeconds * kSoundSampleRate));
  if (delay == 0 || repeats <= 0) return;
  // Echoes are taken from this copy; reading the buffer itself would echo the echoes already
  // added. With a delay of 4410 samples and feedback 0.5, the second repeat starts at 8820 with
  // level 0.25.
  const std::vector<float> dry = samples;
  float level = 1;
  for (int repeat = 1; repeat <= repeats; ++repeat) {
    level *= feedback;
    const std::size_t offset = delay * static_cast<std::size_t>(repeat);
    for (std::size_t i = offset; i < samples.size(); ++i) samples[i] += level * dry[i - offset];
  }
}

void RemoveDcOffset(std::vector<float>& samples) {
  if (samples.empty()) return;
  const double sum = std::accumulate(samples.begin(), samples.end(), 0.0);
  const auto mean = static_cast<float>(sum / static_cast<double>(samples.size()));
  for (float& sample : samples) sample -= mean;
}

void FadeEdges(std::vector<float>& samples, float fadeInSeconds, float fadeOutSeconds) {
  const std::size_t size = samples.size();
  const auto fadeIn = std::min(size, static_cast<std::size_t>(fadeInSeconds * kSoundSampleRate));
  const auto fadeOut = std::min(size, static_cast<std::size_t>(fadeOutSeconds * kSoundSampleRate));
  for (std::size_t i = 0; i < fadeIn; ++i) {
    samples[i] *= static_cast<float>(i) / static_cast<float>(fadeIn);
  }
  // Counts back from the end, so the very last sample is multiplied by 0.
  for (std::size_t i = 0; i < fadeOut; ++i) {
    samples[size - 1 - i] *= static_cast<float>(i) / static_cast<float>(fadeOut);
  }
}

void NormalizePeak(std::vector<float>& samples, float peak) {
  float loudest = 0;
  for (const float sample : samples) loudest = std::max(loudest, std::fabs(sample));
  // Avoids dividing by zero on an empty or silent buffer.
  if (loudest <= 0) return;
  const float scale = peak / loudest;
  for (float& sample : samples) sample *= scale;
}

void WrapTail(std::vector<float>& samples, std::size_t loopSamples) {
  if (loopSamples == 0) return;
  for (std::size_t i = loopSamples; i < samples.size(); ++i) {
    // The remainder handles a tail longer than the loop: with a loop of 4, sample 9 is added to
    // sample 1.
    samples[i % loopSamples] += samples[i];
  }
  samples.resize(loopSamples);
}

}  // namespace game::art
