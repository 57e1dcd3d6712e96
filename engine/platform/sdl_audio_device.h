#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/audio/audio_device.h"
#include "engine/audio/mixer.h"

namespace engine {

// The speakers: SDL's audio thread pulls float stereo from a Mixer about every 20 ms.
class SdlAudioDevice final : public AudioDevice {
 public:
  // Null with the reason in *error when SDL has no audio device to give.
  static std::unique_ptr<SdlAudioDevice> Open(std::string* error);
  ~SdlAudioDevice() override;
  SdlAudioDevice(const SdlAudioDevice&) = delete;
  SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

  uint64_t Play(std::shared_ptr<const AudioClip> clip, float volume, bool loop, AudioBus bus,
                float pitch) override;
  void SetVolume(uint64_t voice, float volume) override;
  void Stop(uint64_t voice) override;

  // Silence that holds every sound where it was, for a minimised or unfocused window.
  void SetPaused(bool paused) override { mixer_->Pause(paused); }
  void SetBusVolume(AudioBus bus, float volume) override { mixer_->SetBusVolume(bus, volume); }
  bool paused() const { return mixer_->paused(); }
  int sampleRate() const { return mixer_->sampleRate(); }
  const Mixer& mixer() const { return *mixer_; }

 private:
  SdlAudioDevice() = default;
  static void Fill(void* self, uint8_t* stream, int bytes);

  // Made once the device's rate is known, before the audio thread starts, and kept until the
  // device has closed: the audio thread reads it.
  std::unique_ptr<Mixer> mixer_;
  // SDL's device id; 0 while none is open.
  uint32_t device_ = 0;
};

}  // namespace engine
