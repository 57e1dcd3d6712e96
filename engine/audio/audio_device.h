#pragma once

#include <cstdint>
#include <memory>

#include "engine/audio/audio_bus.h"

namespace engine {

class AudioClip;

// Where sounds go. The null device plays nothing; a real backend mixes to the speakers.
class AudioDevice {
 public:
  virtual ~AudioDevice() = default;
  // Returns a voice id (0 when nothing plays) for later volume changes and stops. The clip is
  // shared because a mixer keeps reading it after the caller may have let it go. `pitch` is a
  // speed ratio: below 1 the sound is lower and lasts longer.
  virtual uint64_t Play(std::shared_ptr<const AudioClip> clip, float volume, bool loop,
                        AudioBus bus, float pitch) = 0;
  virtual void SetVolume(uint64_t voice, float volume) = 0;
  virtual void Stop(uint64_t voice) = 0;
  // Holds every sound where it is (a minimised window), or lets it go on; a device without
  // speakers has nothing to hold.
  virtual void SetPaused(bool) {}
  // Scales every voice of the bus, those playing and those to come; 0 silences it.
  virtual void SetBusVolume(AudioBus, float) {}
};

class NullAudioDevice final : public AudioDevice {
 public:
  uint64_t Play(std::shared_ptr<const AudioClip>, float, bool, AudioBus, float) override {
    return 0;
  }
  void SetVolume(uint64_t, float) override {}
  void Stop(uint64_t) override {}
};

}  // namespace engine
