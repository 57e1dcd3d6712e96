#pragma once

#include <cstdint>
#include <memory>

namespace engine {

class AudioClip;

// Where sounds go. The null device plays nothing; a real backend mixes to the speakers.
class AudioDevice {
 public:
  virtual ~AudioDevice() = default;
  // Returns a voice id (0 when nothing plays) for later volume changes and stops.
  virtual uint64_t Play(const AudioClip& clip, float volume, bool loop) = 0;
  virtual void SetVolume(uint64_t voice, float volume) = 0;
  virtual void Stop(uint64_t voice) = 0;
};

class NullAudioDevice final : public AudioDevice {
 public:
  uint64_t Play(const AudioClip&, float, bool) override { return 0; }
  void SetVolume(uint64_t, float) override {}
  void Stop(uint64_t) override {}
};

}  // namespace engine
