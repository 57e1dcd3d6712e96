#pragma once

#include <string>
#include <vector>

namespace engine {

// A sound: mono samples in [-1, 1] at a sample rate; its length decides how long it plays.
class AudioClip {
 public:
  AudioClip(std::string name, std::vector<float> samples, int sampleRate = 44100);
  // A clip of a given length without samples (silent), for tests and placeholders.
  AudioClip(std::string name, float lengthSeconds);

  const std::string& name() const { return name_; }
  float length() const { return length_; }
  const std::vector<float>& samples() const { return samples_; }
  int sampleRate() const { return sampleRate_; }

 private:
  std::string name_;
  std::vector<float> samples_;
  int sampleRate_;
  float length_;
};

}  // namespace engine
