#include "engine/platform/sdl_audio_device.h"

#include <SDL.h>

namespace engine {
namespace {
constexpr int kPreferredRate = 48000;
// About 21 ms at 48 kHz: short enough that a hit sounds with its throw, long enough not to
// starve on a busy frame.
constexpr Uint16 kBufferFrames = 1024;
constexpr int kChannels = 2;

bool UsableRate(int rate) {
  return rate == 48000 || rate == 44100;
}
}  // namespace

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::Open(std::string* error) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    *error = std::string("no audio: ") + SDL_GetError();
    return nullptr;
  }
  std::unique_ptr<SdlAudioDevice> device(new SdlAudioDevice());
  SDL_AudioSpec wanted{};
  wanted.freq = kPreferredRate;
  wanted.format = AUDIO_F32SYS;
  wanted.channels = kChannels;
  wanted.samples = kBufferFrames;
  wanted.callback = &SdlAudioDevice::Fill;
  wanted.userdata = device.get();
  SDL_AudioSpec obtained{};
  // Open at 48 kHz first and learn the device's own rate; SDL converts anything else.
  device->device_ =
      SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
  if (device->device_ != 0 && !UsableRate(obtained.freq)) {
    SDL_CloseAudioDevice(device->device_);
    device->device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
  }
  if (device->device_ == 0) {
    *error = std::string("no audio device: ") + SDL_GetError();
    return nullptr;
  }
  // SDL opens devices paused: no callback runs before the mixer exists.
  device->mixer_ = std::make_unique<Mixer>(obtained.freq);
  SDL_PauseAudioDevice(device->device_, 0);
  return device;
}

SdlAudioDevice::~SdlAudioDevice() {
  // Closing waits for the audio thread, so the mixer outlives its last callback.
  if (device_ != 0) SDL_CloseAudioDevice(device_);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

uint64_t SdlAudioDevice::Play(std::shared_ptr<const AudioClip> clip, float volume, bool loop,
                              AudioBus bus, float pitch) {
  return mixer_->Play(std::move(clip), volume, loop, bus, pitch);
}

void SdlAudioDevice::SetVolume(uint64_t voice, float volume) {
  mixer_->SetVolume(voice, volume);
}

void SdlAudioDevice::Stop(uint64_t voice) {
  mixer_->Stop(voice);
}

void SdlAudioDevice::Fill(void* self, uint8_t* stream, int bytes) {
  const auto frames = static_cast<size_t>(bytes) / (kChannels * sizeof(float));
  static_cast<SdlAudioDevice*>(self)->mixer_->Mix(reinterpret_cast<float*>(stream), frames);
}

}  // namespace engine
