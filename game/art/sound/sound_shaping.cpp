/*
 * Reshapes finished sample buffers in place, with no state kept between calls. Two passes, the
 * echo and the edge fades, turn seconds into samples at the fixed kSoundSampleRate, while the
 * loudness and room passes take the buffer's own rate. Only the folding of the tail changes a
 * buffer's length, and it has to come before the room, which takes the last sample to be followed
 * by the first.
 */
#include "game/art/sound/sound_shaping.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numeric>

#include "game/art/sound/voice.h"

namespace game::art {

void AddEcho(std::vector<float>& samples, float delaySeconds, float feedback, int repeats) {
  const auto delay = static_cast<std::size_t>(std::lround(delaySeconds * kSoundSampleRate));
  if (delay == 0 || repeats <= 0) return;
  // Every repeat reads this untouched copy; reading `samples` would echo the echoes already added.
  // With feedback 0.5 the repeats come in at 0.5, 0.25, 0.125, and whatever would fall past the
  // buffer's end is dropped.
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
    // The first sample is multiplied by exactly 0: a fade of 4 samples gives 0, 0.25, 0.5, 0.75,
    // then full level. The fade-out mirrors this from the last sample back, and where the two
    // overlap their gains multiply.
    samples[i] *= static_cast<float>(i) / static_cast<float>(fadeIn);
  }
  for (std::size_t i = 0; i < fadeOut; ++i) {
    samples[size - 1 - i] *= static_cast<float>(i) / static_cast<float>(fadeOut);
  }
}

void NormalizePeak(std::vector<float>& samples, float peak) {
  float loudest = 0;
  for (const float sample : samples) loudest = std::max(loudest, std::fabs(sample));
  if (loudest <= 0) return;
  const float scale = peak / loudest;
  for (float& sample : samples) sample *= scale;
}

void NormalizeLoudness(std::vector<float>& samples, float level, float ceiling, float windowSeconds,
                       int sampleRate) {
  if (samples.empty()) return;
  const std::size_t window =
      windowSeconds > 0
          ? std::min(samples.size(), static_cast<std::size_t>(windowSeconds * sampleRate))
          : samples.size();
  // A sliding sum of squares finds the loudest window in one pass. With a window of 2 over 1, 2, 3
  // the sum runs 1, 5, 13; the 1 is not counted, as its window is not yet full, so the result is
  // sqrt(13 / 2).
  double running = 0;
  double loudest = 0;
  for (std::size_t i = 0; i < samples.size(); ++i) {
    running += static_cast<double>(samples[i]) * samples[i];
    if (i >= window) running -= static_cast<double>(samples[i - window]) * samples[i - window];
    if (i + 1 >= window) loudest = std::max(loudest, running);
  }
  const double rms = std::sqrt(std::max(loudest, 0.0) / static_cast<double>(window));
  // Past this point some sample is nonzero, so the division by `peak` below is sound too.
  if (rms <= 0) return;
  float scale = static_cast<float>(level / rms);
  float peak = 0;
  for (const float sample : samples) peak = std::max(peak, std::fabs(sample));
  // The ceiling wins over the level: an rms of 0.1 asked up to 0.2 wants a scale of 2, but a peak
  // of 0.8 under a ceiling of 0.9 allows only 1.125.
  scale = std::min(scale, ceiling / peak);
  for (float& sample : samples) sample *= scale;
}

void SoftLimit(std::vector<float>& samples, float knee, float ceiling) {
  const float room = ceiling - knee;
  if (room <= 0) return;
  for (float& sample : samples) {
    const float magnitude = std::fabs(sample);
    if (magnitude <= knee) continue;
    // With knee 0.6 and ceiling 1, a sample of 1 becomes 0.6 + 0.4 * tanh(1), about 0.905, and -1
    // becomes -0.905.
    sample = std::copysign(knee + room * std::tanh((magnitude - knee) / room), sample);
  }
}

namespace {

// One damped echo line: what comes out is fed back a little darker each time round.
class DampedComb {
 public:
  // `delay` must be at least 1, since Process() reads the line without checking that it holds
  // anything.
  DampedComb(std::size_t delay, float feedback) : line_(delay), feedback_(feedback) {}
  float Process(float input) {
    // The slot is read before it is overwritten, so the output is what went in one full line ago.
    const float out = line_[at_];
    damped_ += 0.45F * (out - damped_);
    line_[at_] = input + feedback_ * damped_;
    at_ = at_ + 1 == line_.size() ? 0 : at_ + 1;
    return out;
  }

 private:
  std::vector<float> line_;
  float feedback_;
  float damped_ = 0;
  std::size_t at_ = 0;
};

}  // namespace

void AddRoom(std::vector<float>& left, std::vector<float>& right, int sampleRate) {
  const std::size_t size = std::min(left.size(), right.size());
  if (size == 0) return;
  const auto delay = [sampleRate](float ms) {
    return std::max<std::size_t>(1, static_cast<std::size_t>(ms * 0.001F * sampleRate));
  };
  constexpr float kFeedback = 0.62F;
  constexpr float kWet = 0.22F;
  std::array<DampedComb, 3> leftCombs = {DampedComb(delay(29.7F), kFeedback),
                                         DampedComb(delay(37.1F), kFeedback),
                                         DampedComb(delay(44.3F), kFeedback)};
  std::array<DampedComb, 3> rightCombs = {DampedComb(delay(31.3F), kFeedback),
                                          DampedComb(delay(39.7F), kFeedback),
                                          DampedComb(delay(47.9F), kFeedback)};
  // Both inputs are read before the caller writes either channel, so neither side picks up the
  // other's fresh echo.
  const auto wetAt = [&](std::size_t i, float& wetLeft, float& wetRight) {
    // Each side hears mostly itself and a little of the other.
    const float intoLeft = 0.8F * left[i] + 0.2F * right[i];
    const float intoRight = 0.8F * right[i] + 0.2F * left[i];
    wetLeft = 0;
    wetRight = 0;
    for (DampedComb& comb : leftCombs) wetLeft += comb.Process(intoLeft);
    for (DampedComb& comb : rightCombs) wetRight += comb.Process(intoRight);
  };
  // The loop's last second rings into its first: run the room over it before the real pass.
  const std::size_t warmUp = std::min(size, static_cast<std::size_t>(sampleRate));
  float wetLeft = 0;
  float wetRight = 0;
  // Only the combs' state is kept from this pass; its outputs are discarded and the buffers stay
  // dry.
  for (std::size_t i = size - warmUp; i < size; ++i) wetAt(i, wetLeft, wetRight);
  for (std::size_t i = 0; i < size; ++i) {
    wetAt(i, wetLeft, wetRight);
    left[i] += kWet / 3 * wetLeft;
    right[i] += kWet / 3 * wetRight;
  }
}

void WrapTail(std::vector<float>& samples, std::size_t loopSamples) {
  if (loopSamples == 0) return;
  for (std::size_t i = loopSamples; i < samples.size(); ++i) {
    // The modulo lets a tail longer than the loop wrap more than once: with a loop of 4, samples 4
    // and 8 both land on 0. A buffer shorter than the loop is padded with silence by the resize.
    samples[i % loopSamples] += samples[i];
  }
  samples.resize(loopSamples);
}

}  // namespace game::art
