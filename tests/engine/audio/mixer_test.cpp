#include "engine/audio/mixer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <functional>
#include <memory>
#include <numbers>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace engine {
namespace {

constexpr int kRate = 48000;

std::shared_ptr<const AudioClip> Clip(std::vector<float> samples, int rate = kRate) {
  return std::make_shared<AudioClip>("clip", std::move(samples), rate);
}

std::shared_ptr<const AudioClip> Sine(float hertz, int samples, int rate, float amplitude = 0.5f) {
  std::vector<float> wave(samples);
  for (int i = 0; i < samples; ++i) {
    wave[i] = amplitude * static_cast<float>(std::sin(2 * std::numbers::pi * hertz * i / rate));
  }
  return Clip(std::move(wave), rate);
}

// The left channel of `frames` mixed frames; every frame's right channel must match it.
std::vector<float> Render(Mixer& mixer, size_t frames) {
  std::vector<float> stereo(2 * frames, 99.0f);
  mixer.Mix(stereo.data(), frames);
  std::vector<float> left(frames);
  for (size_t i = 0; i < frames; ++i) {
    EXPECT_EQ(stereo[2 * i], stereo[2 * i + 1]) << "frame " << i;
    left[i] = stereo[2 * i];
  }
  return left;
}

std::shared_ptr<const AudioClip> Ramp() {
  return Clip({0.1f, 0.2f, 0.3f, 0.4f});
}

std::shared_ptr<const AudioClip> Steps() {
  return Clip({0.05f, -0.05f, 0.05f});
}

struct MixCase {
  std::string name;
  std::function<void(Mixer&)> act;
  std::vector<float> expected;
};

TEST(MixerTest, RendersTheVoicesItIsGiven) {
  const std::vector<MixCase> cases = {
      {"one voice, scaled by its volume",
       [](Mixer& m) { m.Play(Ramp(), 0.5f, false); },
       {0.05f, 0.1f, 0.15f, 0.2f, 0, 0}},
      {"two voices add",
       [](Mixer& m) {
         m.Play(Ramp(), 1, false);
         m.Play(Steps(), 1, false);
       },
       {0.15f, 0.15f, 0.35f, 0.4f, 0, 0}},
      {"a loop wraps back to its first sample",
       [](Mixer& m) { m.Play(Steps(), 2, true); },
       {0.1f, -0.1f, 0.1f, 0.1f, -0.1f, 0.1f}},
      {"Stop silences at once",
       [](Mixer& m) { m.Stop(m.Play(Ramp(), 1, true)); },
       {0, 0, 0, 0, 0, 0}},
      {"SetVolume changes the level",
       [](Mixer& m) { m.SetVolume(m.Play(Ramp(), 1, false), 0.25f); },
       {0.025f, 0.05f, 0.075f, 0.1f, 0, 0}},
      {"an unknown voice's volume and stop change nothing",
       [](Mixer& m) {
         m.Play(Ramp(), 1, false);
         m.SetVolume(77, 0);
         m.Stop(77);
         m.Stop(0);
       },
       {0.1f, 0.2f, 0.3f, 0.4f, 0, 0}},
      {"a paused mixer writes zeros",
       [](Mixer& m) {
         m.Play(Ramp(), 1, false);
         m.Pause(true);
       },
       {0, 0, 0, 0, 0, 0}},
      {"a silent clip adds nothing",
       [](Mixer& m) { m.Play(std::make_shared<AudioClip>("s", 1.0f), 1, false); },
       {0, 0, 0, 0, 0, 0}},
      {"no clip, no voice",
       [](Mixer& m) { EXPECT_EQ(m.Play(nullptr, 1, false), 0u); },
       {0, 0, 0, 0, 0, 0}},
  };
  for (const MixCase& mixCase : cases) {
    SCOPED_TRACE(mixCase.name);
    Mixer mixer(kRate);
    mixCase.act(mixer);
    const std::vector<float> left = Render(mixer, mixCase.expected.size());
    for (size_t i = 0; i < left.size(); ++i) EXPECT_NEAR(left[i], mixCase.expected[i], 1e-6f) << i;
  }
}

TEST(MixerTest, AVoiceIdLastsExactlyAsLongAsItsClip) {
  Mixer mixer(kRate);
  const uint64_t ramp = mixer.Play(Ramp(), 1, false);
  // A quarter second of silence is 12000 device frames, whatever rate the clip counts in.
  const uint64_t silent = mixer.Play(std::make_shared<AudioClip>("s", 0.25f), 1, false);
  const uint64_t looped = mixer.Play(Steps(), 1, true);
  Render(mixer, 3);
  EXPECT_TRUE(mixer.IsPlaying(ramp));
  Render(mixer, 1);
  EXPECT_FALSE(mixer.IsPlaying(ramp));
  Render(mixer, 11995);
  EXPECT_TRUE(mixer.IsPlaying(silent));
  Render(mixer, 1);
  EXPECT_FALSE(mixer.IsPlaying(silent));
  EXPECT_TRUE(mixer.IsPlaying(looped));
  EXPECT_EQ(mixer.playingVoices(), 1u);
  // A clip of no length never sounds.
  EXPECT_FALSE(mixer.IsPlaying(mixer.Play(Clip({}), 1, true)));
}

TEST(MixerTest, PausingHoldsEveryVoiceWhereItWas) {
  Mixer mixer(kRate);
  const uint64_t voice = mixer.Play(Ramp(), 1, false);
  Render(mixer, 1);
  mixer.Pause(true);
  Render(mixer, 100);
  EXPECT_TRUE(mixer.IsPlaying(voice));
  mixer.Pause(false);
  const std::vector<float> rest = Render(mixer, 3);
  EXPECT_NEAR(rest[0], 0.2f, 1e-6f);
  EXPECT_NEAR(rest[2], 0.4f, 1e-6f);
}

// A bus turned down ramps over one buffer, so muting never clicks, and its voices keep their
// place: the music comes back where the clock says it is, not where it was muted.
TEST(MixerTest, ABusVolumeRampsOverOneBufferAndLeavesTheOtherBusAlone) {
  Mixer mixer(kRate);
  mixer.Play(Clip(std::vector<float>(1000, 0.25f)), 1, true, AudioBus::kMusic);
  mixer.Play(Clip(std::vector<float>(1000, 0.125f)), 1, true, AudioBus::kEffects);
  EXPECT_NEAR(Render(mixer, 4)[3], 0.375f, 1e-6f);
  mixer.SetBusVolume(AudioBus::kMusic, 0);
  const std::vector<float> ramp = Render(mixer, 4);
  EXPECT_NEAR(ramp[0], 0.375f, 1e-6f);
  EXPECT_NEAR(ramp[2], 0.125f + 0.25f * 0.5f, 1e-6f);
  EXPECT_NEAR(Render(mixer, 4)[0], 0.125f, 1e-6f);
  mixer.SetBusVolume(AudioBus::kEffects, 0.5f);
  mixer.SetBusVolume(AudioBus::kMusic, 1);
  EXPECT_NEAR(Render(mixer, 4)[0], 0.125f, 1e-6f);
  EXPECT_NEAR(Render(mixer, 4)[0], 0.25f + 0.0625f, 1e-6f);
  // Voices started later take the bus's volume.
  mixer.SetBusVolume(AudioBus::kEffects, 0);
  Render(mixer, 1);
  mixer.Play(Clip(std::vector<float>(1000, 0.5f)), 1, true);
  EXPECT_NEAR(Render(mixer, 4)[0], 0.25f, 1e-6f);
  // A bus muted before its first sound lets none of it through, not even a ramp's worth.
  Mixer fresh(kRate);
  fresh.SetBusVolume(AudioBus::kMusic, 0);
  fresh.Play(Clip(std::vector<float>(1000, 0.25f)), 1, true, AudioBus::kMusic);
  EXPECT_EQ(Render(fresh, 4)[0], 0.0f);
}

// Copies of one clip started together sound as one hit, not as their sum; a copy started once
// the first has sounded a while is a new hit of its own, and other clips are not touched.
TEST(MixerTest, CopiesOfAClipStartedTogetherStackGently) {
  Mixer mixer(kRate);
  const auto hit = Clip(std::vector<float>(kRate, 0.1f));
  for (int copy = 0; copy < 4; ++copy) mixer.Play(hit, 1, false);
  const uint64_t other = mixer.Play(Clip(std::vector<float>(kRate, 0.05f)), 1, false);
  EXPECT_NEAR(Render(mixer, 1)[0], 0.1f * (1 + 0.5f + 0.25f + 0.125f) + 0.05f, 1e-6f);
  mixer.Stop(other);
  Render(mixer, static_cast<size_t>(Mixer::kStackSeconds * kRate));
  const uint64_t later = mixer.Play(hit, 1, false);
  mixer.SetVolume(later, 0.5f);
  EXPECT_NEAR(Render(mixer, 1)[0], 0.1f * (1 + 0.5f + 0.25f + 0.125f) + 0.05f, 1e-6f);
}

TEST(MixerTest, WithEverySlotBusyTheOldestVoiceIsStolen) {
  Mixer mixer(kRate, 2);
  const uint64_t first = mixer.Play(Ramp(), 1, true);
  const uint64_t second = mixer.Play(Ramp(), 1, true);
  const uint64_t third = mixer.Play(Steps(), 1, true);
  EXPECT_FALSE(mixer.IsPlaying(first));
  EXPECT_TRUE(mixer.IsPlaying(second));
  EXPECT_TRUE(mixer.IsPlaying(third));
  EXPECT_NEAR(Render(mixer, 1)[0], 0.15f, 1e-6f);
  // A stopped slot is reused before anything is stolen.
  mixer.Stop(second);
  const uint64_t fourth = mixer.Play(Ramp(), 1, true);
  EXPECT_TRUE(mixer.IsPlaying(third));
  EXPECT_TRUE(mixer.IsPlaying(fourth));
}

// A whole number of periods loops into itself: no step at the seam is bigger than the sine's
// own steepest step, at the clip's rate or resampled.
TEST(MixerTest, ALoopingSineWrapsWithoutAJump) {
  for (int deviceRate : {44100, 48000}) {
    SCOPED_TRACE(deviceRate);
    Mixer mixer(deviceRate);
    constexpr float kHertz = 441;
    const float amplitude = 0.5f;
    mixer.Play(Sine(kHertz, 1000, 44100, amplitude), 1, true);
    const std::vector<float> left = Render(mixer, 5000);
    const double steepest = 2 * std::numbers::pi * kHertz / deviceRate * amplitude;
    for (size_t i = 1; i < left.size(); ++i) {
      ASSERT_LE(std::abs(left[i] - left[i - 1]), steepest * 1.01) << "frame " << i;
    }
    EXPECT_GT(std::abs(left[4990]) + std::abs(left[4995]), 0.1f);
  }
}

TEST(MixerTest, ResamplingKeepsThePitchAndTheLength) {
  constexpr int kClipRate = 22050;
  constexpr float kHertz = 500;
  Mixer mixer(kRate);
  const uint64_t voice = mixer.Play(Sine(kHertz, kClipRate, kClipRate), 1, false);
  const std::vector<float> left = Render(mixer, kRate - 5);
  int crossings = 0;
  for (size_t i = 1; i < left.size(); ++i) crossings += (left[i - 1] < 0) != (left[i] < 0);
  EXPECT_NEAR(crossings, 2 * kHertz, 2);
  EXPECT_TRUE(mixer.IsPlaying(voice));
  Render(mixer, 10);
  EXPECT_FALSE(mixer.IsPlaying(voice));
}

TEST(MixerTest, ManyLoudVoicesNeverPeakAboveMinusOneDecibel) {
  Mixer mixer(kRate);
  std::vector<float> square(480);
  for (size_t i = 0; i < square.size(); ++i) square[i] = i % 48 < 24 ? 1.0f : -1.0f;
  // Forty different clips: copies of one would stack gently instead.
  for (int i = 0; i < 40; ++i) mixer.Play(Clip(square), 1, true);
  float peak = 0;
  for (float sample : Render(mixer, 960)) peak = std::max(peak, std::abs(sample));
  EXPECT_LE(peak, Mixer::kPeak);
  EXPECT_GT(peak, 0.85f);
}

TEST(MixerTest, TheLimiterPassesQuietSamplesAndBendsLoudOnesSmoothly) {
  EXPECT_EQ(Mixer::Limit(0.3f), 0.3f);
  EXPECT_EQ(Mixer::Limit(-Mixer::kKnee), -Mixer::kKnee);
  float previous = 0;
  for (float in = 0; in < 8; in += 0.01f) {
    const float out = Mixer::Limit(in);
    ASSERT_GE(out, previous) << in;
    ASSERT_LE(out - previous, 0.01f + 1e-5f) << in;
    ASSERT_LE(out, Mixer::kPeak) << in;
    EXPECT_EQ(Mixer::Limit(-in), -out);
    previous = out;
  }
}

// The game plays and stops sounds while the audio thread mixes; each clip is dropped by its
// caller at once, so only the mixer keeps it alive (the sanitizer build watches for misuse).
TEST(MixerTest, PlaysAndStopsFromAnotherThreadWhileMixing) {
  Mixer mixer(kRate, 8);
  // A bounded run of buffers, so a busy machine cannot stretch the test.
  std::thread audio([&] {
    std::vector<float> buffer(2 * 256);
    for (int i = 0; i < 200; ++i) mixer.Mix(buffer.data(), 256);
  });
  for (int i = 0; i < 500; ++i) {
    const uint64_t voice = mixer.Play(Sine(300 + i, 4800, kRate), 1, i % 3 == 0);
    if (i % 2 == 0) mixer.SetVolume(voice, 0.5f);
    if (i % 5 == 0) mixer.Stop(voice);
  }
  audio.join();
  EXPECT_LE(mixer.playingVoices(), 8u);
}

}  // namespace
}  // namespace engine
