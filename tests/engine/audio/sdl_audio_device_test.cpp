/*
 * Plays a short tone through the audio device while SDL writes the mix to a file instead of
 * speakers, then checks that file. DiskAudio sets the environment before the device opens and
 * deletes the file at the end, so it is declared first and outlives the device. Energy and peak
 * are compared rather than single samples, so it does not matter where in the stream the tone
 * starts.
 */
#include "engine/platform/sdl_audio_device.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

#include "engine/audio/audio_clip.h"

namespace engine {
namespace {

// SDL's disk driver writes the raw mixed stream to a file, at the pace of real speakers.
class DiskAudio {
 public:
  // The process id in the name keeps test processes running side by side off each other's file.
  DiskAudio()
      : file_(std::filesystem::temp_directory_path() /
              ("dartdojo_disk_audio_" + std::to_string(::getpid()) + ".raw")) {
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", file_.c_str(), 1);
  }
  ~DiskAudio() {
    unsetenv("SDL_AUDIODRIVER");
    unsetenv("SDL_DISKAUDIOFILE");
    std::filesystem::remove(file_);
  }

  // A missing file gives an empty vector, and trailing bytes too few for a float are dropped.
  std::vector<float> Written() const {
    std::ifstream in(file_, std::ios::binary);
    std::vector<float> samples;
    float sample;
    while (in.read(reinterpret_cast<char*>(&sample), sizeof sample)) samples.push_back(sample);
    return samples;
  }

 private:
  std::filesystem::path file_;
};

TEST(SdlAudioDeviceTest, ThePlayedClipReachesTheOutputStream) {
  const DiskAudio disk;
  std::string error;
  auto device = SdlAudioDevice::Open(&error);
  ASSERT_NE(device, nullptr) << "SDL's disk audio driver cannot open: " << error;
  const int rate = device->sampleRate();
  ASSERT_TRUE(rate == 48000 || rate == 44100) << rate;

  constexpr float kAmplitude = 0.5f;
  // A tenth of a second holds 44 whole periods of 440 Hz.
  std::vector<float> tone(rate / 10);
  for (size_t i = 0; i < tone.size(); ++i) {
    tone[i] = kAmplitude * static_cast<float>(std::sin(2 * std::numbers::pi * 440 * i / rate));
  }
  const auto clip = std::make_shared<AudioClip>("tone", tone, rate);
  device->Play(clip, 1, false, AudioBus::kEffects, 1);
  // The only wait in the suite: the audio thread must run to write the stream.
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  // Let go before the file is read, so the device is not still writing to it.
  device.reset();

  const std::vector<float> written = disk.Written();
  double energy = 0;
  float peak = 0;
  for (float sample : written) {
    energy += static_cast<double>(sample) * sample;
    peak = std::max(peak, std::abs(sample));
  }
  double clipEnergy = 0;
  // At 48000 Hz the 4800 samples sum to about 600 per channel, so 1200 is expected, give or take
  // 60.
  for (float sample : tone) clipEnergy += 2.0 * sample * sample;  // both channels
  EXPECT_NEAR(energy, clipEnergy, clipEnergy * 0.05);
  EXPECT_NEAR(peak, kAmplitude, 0.01f);
}

}  // namespace
}  // namespace engine
