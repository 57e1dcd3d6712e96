/*
 * Turns float samples into the 16-bit store that a clip keeps for its whole life. The constructors
 * settle the channel count, the take count and the frames per take, in that order, because the
 * copying and the length rest on them. Bad input is logged and cut down rather than refused.
 */
#include "engine/audio/audio_clip.h"

#include <algorithm>
#include <cmath>

#include "engine/core/debug_log.h"

namespace engine {

namespace {

int16_t ToSixteenBits(float sample) {
  // Clamping comes before scaling so that loud input cannot overflow 16 bits; -1 becomes -32767,
  // matching the divisor in Sample().
  return static_cast<int16_t>(std::lround(std::clamp(sample, -1.0f, 1.0f) * 32767.0f));
}

}  // namespace

AudioClip::AudioClip(std::string name, const std::vector<float>& samples, int sampleRate)
    : AudioClip(std::move(name), std::vector<std::vector<float>>{samples}, sampleRate, {}) {}

AudioClip::AudioClip(std::string name, const std::vector<std::vector<float>>& takes, int sampleRate,
                     ClipStyle style)
    : name_(std::move(name)), sampleRate_(sampleRate), style_(style) {
  style_.channels = std::clamp(style_.channels, 1, 2);
  takes_ = std::max<size_t>(takes.size(), 1);
  size_t shortest = takes.empty() ? 0 : takes.front().size();
  for (const std::vector<float>& take : takes) shortest = std::min(shortest, take.size());
  if (!takes.empty() && shortest != takes.front().size()) {
    DebugLog::Log("the takes of the clip " + name_ + " differ in length; all play as the shortest");
  }
  // Whole frames only: stereo takes of 9 and 7 samples give 3 frames, so 6 samples are kept from
  // each.
  frames_ = shortest / static_cast<size_t>(style_.channels);
  samples_.reserve(takes_ * frames_ * style_.channels);
  for (const std::vector<float>& take : takes) {
    for (size_t i = 0; i < frames_ * style_.channels; ++i)
      samples_.push_back(ToSixteenBits(take[i]));
  }
  SetLength();
}

AudioClip::AudioClip(std::string name, float lengthSeconds)
    : name_(std::move(name)), sampleRate_(44100), length_(lengthSeconds) {
  // Written as a negation so that NaN is caught along with negative lengths.
  if (!(length_ >= 0)) {
    DebugLog::Log("the clip " + name_ + " cannot last " + std::to_string(lengthSeconds) +
                  " seconds; it plays for no time");
    length_ = 0;
  }
}

void AudioClip::SetLength() {
  if (sampleRate_ <= 0) {
    DebugLog::Log("the clip " + name_ + " has no valid sample rate (" +
                  std::to_string(sampleRate_) + "); it plays for no time");
    // length_ keeps its initial 0 here, which also avoids dividing by zero.
    return;
  }
  length_ = static_cast<float>(static_cast<double>(frames_) / sampleRate_);
}

std::vector<float> AudioClip::Samples(size_t take) const {
  std::vector<float> out;
  // A silent clip still counts one take, so the take check alone would let take 0 through.
  if (silent() || take >= takes_) return out;
  out.reserve(frames_ * channels());
  for (size_t frame = 0; frame < frames_; ++frame) {
    for (int channel = 0; channel < channels(); ++channel)
      out.push_back(Sample(take, frame, channel));
  }
  return out;
}

}  // namespace engine
