/*
 * Builds clips and settles their length in seconds, turning unusable input into a zero length and
 * a log line instead of an error.
 */
#include "engine/audio/audio_clip.h"

#include "engine/core/debug_log.h"

namespace engine {

AudioClip::AudioClip(std::string name, std::vector<float> samples, int sampleRate)
    : name_(std::move(name)), samples_(std::move(samples)), sampleRate_(sampleRate), length_(0) {
  if (sampleRate_ <= 0) {
    DebugLog::Log("the clip " + name_ + " has no valid sample rate (" +
                  std::to_string(sampleRate_) + "); it plays for no time");
    return;
  }
  // 22050 samples at 44100 Hz last 0.5 s.
  length_ = static_cast<float>(static_cast<double>(samples_.size()) / sampleRate_);
}

AudioClip::AudioClip(std::string name, float lengthSeconds)
    : name_(std::move(name)), sampleRate_(44100), length_(lengthSeconds) {
  // The negated test also catches NaN, for which `length_ < 0` would be false.
  if (!(length_ >= 0)) {
    DebugLog::Log("the clip " + name_ + " cannot last " + std::to_string(lengthSeconds) +
                  " seconds; it plays for no time");
    length_ = 0;
  }
}

}  // namespace engine
