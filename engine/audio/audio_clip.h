#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// How the mixer treats every play of a clip.
struct ClipStyle {
  // 1 or 2 (interleaved left, right).
  int channels = 1;
  // Each play is pitched by a random offset within ± this many semitones, never the same twice
  // running, so a sound heard a hundred times a minute does not drill.
  float pitchSpread = 0;
  // The music's gain while the clip sounds (1 leaves it alone): news the player must hear.
  float musicDuck = 1;
};

// A sound: 16-bit samples at a sample rate, mono or stereo, in one or more takes of the same
// length (each play picks one); its length decides how long it plays.
class AudioClip {
 public:
  // One mono take, samples in [-1, 1].
  AudioClip(std::string name, const std::vector<float>& samples, int sampleRate = 44100);
  // Several takes, each `frames` long once its channels are counted out of it.
  AudioClip(std::string name, const std::vector<std::vector<float>>& takes, int sampleRate,
            ClipStyle style);
  // A clip of a given length without samples (silent), for tests and placeholders.
  AudioClip(std::string name, float lengthSeconds);

  const std::string& name() const { return name_; }
  float length() const { return length_; }
  int sampleRate() const { return sampleRate_; }
  const ClipStyle& style() const { return style_; }
  int channels() const { return style_.channels; }
  size_t takes() const { return takes_; }
  // Frames in each take (a frame holds one sample per channel); 0 for a silent clip.
  size_t frames() const { return frames_; }
  bool silent() const { return samples_.empty(); }
  // The sample of `channel` at `frame` of `take`, in [-1, 1].
  float Sample(size_t take, size_t frame, int channel) const {
    return static_cast<float>(samples_[(take * frames_ + frame) * channels() + channel]) *
           (1.0f / 32767.0f);
  }
  // The take's samples as floats, interleaved: for tests and measures.
  std::vector<float> Samples(size_t take = 0) const;
  // What the samples hold in memory.
  size_t bytes() const { return samples_.size() * sizeof(int16_t); }

 private:
  void SetLength();

  std::string name_;
  std::vector<int16_t> samples_;
  int sampleRate_;
  ClipStyle style_;
  size_t takes_ = 1;
  size_t frames_ = 0;
  float length_ = 0;
};

}  // namespace engine
