#include "engine/audio/mixer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <functional>
#include <memory>
#include <numbers>
#include <set>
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
    for (size_t i = 0; i < left.size(); ++i) EXPECT_NEAR(left[i], mixCase.expected[i], 1e-4f) << i;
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

// A clip whose every sample tells where it is: i / size.
std::shared_ptr<const AudioClip> Position(size_t size) {
  std::vector<float> samples(size);
  for (size_t i = 0; i < size; ++i) samples[i] = static_cast<float>(i) / static_cast<float>(size);
  return Clip(std::move(samples));
}

// The largest step between neighbouring samples: a hard cut shows as one as large as the
// signal.
float LargestStep(const std::vector<float>& samples, float before) {
  float largest = 0;
  for (const float sample : samples) {
    largest = std::max(largest, std::abs(sample - before));
    before = sample;
  }
  return largest;
}

const size_t kFadeFrames = static_cast<size_t>(Mixer::kFadeSeconds * kRate);

// Pause fades out over a few milliseconds and holds every voice where the fade left it; going
// on fades back in from there.
TEST(MixerTest, PausingFadesOutAndHoldsEveryVoiceWhereItWas) {
  Mixer mixer(kRate);
  const uint64_t voice = mixer.Play(Clip(std::vector<float>(kRate, 0.5f)), 1, false);
  const uint64_t clock = mixer.Play(Position(kRate), 0, false);
  Render(mixer, 100);
  mixer.Pause(true);
  const std::vector<float> fading = Render(mixer, 2 * kFadeFrames);
  EXPECT_LT(LargestStep(fading, 0.5f), 0.5f / static_cast<float>(kFadeFrames) * 1.5f);
  EXPECT_EQ(fading.back(), 0.0f);
  mixer.SetVolume(clock, 1);
  mixer.SetVolume(voice, 0);
  EXPECT_EQ(Render(mixer, 1000), std::vector<float>(1000, 0.0f));
  EXPECT_TRUE(mixer.IsPlaying(voice));
  mixer.Pause(false);
  const std::vector<float> back = Render(mixer, kFadeFrames + 1);
  // Held: it goes on one buffer of 2 * kFadeFrames frames past where it was paused.
  const float held = static_cast<float>(100 + 2 * kFadeFrames + kFadeFrames) / kRate;
  EXPECT_NEAR(back.back(), held, 1e-3f);
  EXPECT_LT(back.front(), 0.01f) << "it fades in";
}

// A stopped voice fades over a few milliseconds instead of cutting off, and its id is done at
// once: its caller may start another.
TEST(MixerTest, AStoppedVoiceFadesOutInsteadOfCutting) {
  Mixer mixer(kRate);
  const uint64_t voice = mixer.Play(Clip(std::vector<float>(kRate, 0.5f)), 1, false);
  Render(mixer, 10);
  mixer.Stop(voice);
  EXPECT_FALSE(mixer.IsPlaying(voice));
  const std::vector<float> fading = Render(mixer, 2 * kFadeFrames);
  EXPECT_GT(fading.front(), 0.45f);
  EXPECT_LT(LargestStep(fading, 0.5f), 0.5f / static_cast<float>(kFadeFrames) * 1.5f);
  EXPECT_EQ(fading.back(), 0.0f);
  EXPECT_EQ(mixer.playingVoices(), 0u);
}

// Each play of a clip with takes and a pitch spread picks another take and another pitch
// than the play before, from the mixer's own draws; a plain clip always plays the same.
TEST(MixerTest, SuccessivePlaysOfAVariedClipDiffer) {
  std::vector<std::vector<float>> takes;
  for (float level : {0.1f, 0.2f, 0.3f}) takes.push_back(std::vector<float>(kRate, level));
  const auto varied = std::make_shared<AudioClip>("varied", takes, kRate,
                                                  ClipStyle{.channels = 1, .pitchSpread = 1});
  Mixer mixer(kRate);
  float lastLevel = 0;
  double lastStep = 0;
  std::set<float> levels;
  for (int play = 0; play < 40; ++play) {
    const uint64_t voice = mixer.Play(varied, 1, false);
    const std::vector<float> heard = Render(mixer, 1);
    levels.insert(std::round(heard[0] * 10) / 10);
    EXPECT_NE(heard[0], lastLevel) << "play " << play << " took the same take";
    lastLevel = heard[0];
    mixer.Stop(voice);
    Render(mixer, 2 * kFadeFrames);
  }
  EXPECT_EQ(levels.size(), 3u) << "every take is heard";
  // The pitch: how far a position clip has come after 1000 frames.
  const auto position = Position(kRate);
  const auto pitched =
      std::make_shared<AudioClip>("pitched", std::vector<std::vector<float>>{position->Samples()},
                                  kRate, ClipStyle{.channels = 1, .pitchSpread = 1});
  double lowest = 2, highest = 0;
  for (int play = 0; play < 40; ++play) {
    const uint64_t voice = mixer.Play(pitched, 1, false);
    const double step = Render(mixer, 1001)[1000] * kRate / 1000.0;
    EXPECT_GT(std::abs(step - lastStep), 0.005) << "play " << play << " at the same pitch";
    lastStep = step;
    lowest = std::min(lowest, step);
    highest = std::max(highest, step);
    mixer.Stop(voice);
    Render(mixer, 2 * kFadeFrames);
  }
  EXPECT_GE(lowest, std::exp2(-1.0 / 12) - 1e-3);
  EXPECT_LE(highest, std::exp2(1.0 / 12) + 1e-3);
  EXPECT_GT(highest - lowest, 0.06) << "the spread is used";
  // Asked for a pitch, the clip plays at it.
  const uint64_t low = mixer.Play(position, 1, false, AudioBus::kEffects, 0.5f);
  EXPECT_NEAR(Render(mixer, 1001)[1000], 500.0f / kRate, 1e-4f);
  mixer.Stop(low);
}

// A stereo clip keeps its sides; a mono one sounds on both.
TEST(MixerTest, AStereoClipPlaysItsSidesApart) {
  Mixer mixer(kRate);
  const auto stereo = std::make_shared<AudioClip>(
      "stereo", std::vector<std::vector<float>>{{0.25f, -0.125f, 0.25f, -0.125f}}, kRate,
      ClipStyle{.channels = 2});
  EXPECT_EQ(stereo->frames(), 2u);
  mixer.Play(stereo, 1, false);
  mixer.Play(Clip({0.1f, 0.1f}), 1, false);
  std::vector<float> out(4);
  mixer.Mix(out.data(), 2);
  EXPECT_NEAR(out[0], 0.35f, 1e-4f);
  EXPECT_NEAR(out[1], -0.025f, 1e-4f);
}

// The music goes down a few dB while a clip that asks for it sounds, smoothly, and comes back
// smoothly once it is over; the effects are left alone.
TEST(MixerTest, TheMusicDucksUnderAClipThatAsksAndComesBack) {
  Mixer mixer(kRate);
  mixer.Play(Clip(std::vector<float>(1000, 0.2f)), 1, true, AudioBus::kMusic);
  const auto banner = std::make_shared<AudioClip>(
      "banner", std::vector<std::vector<float>>{std::vector<float>(kRate / 2, 0.0f)}, kRate,
      ClipStyle{.channels = 1, .musicDuck = 0.5f});
  EXPECT_NEAR(Render(mixer, 256).back(), 0.2f, 1e-4f);
  mixer.Play(banner, 1, false);
  std::vector<float> heard;
  for (int buffer = 0; buffer < 2 * kRate / 256; ++buffer) {
    const std::vector<float> part = Render(mixer, 256);
    heard.insert(heard.end(), part.begin(), part.end());
  }
  const float ducked = heard[kRate / 2 - 1];
  EXPECT_NEAR(ducked, 0.1f, 0.01f) << "down by half while the banner sounds";
  EXPECT_NEAR(heard.back(), 0.2f, 0.01f) << "back once it is over";
  EXPECT_LT(LargestStep(heard, 0.2f), 0.001f) << "no step either way";
}

// A bus turned down ramps over one buffer, so muting never clicks, and its voices keep their
// place: the music comes back where the clock says it is, not where it was muted.
TEST(MixerTest, ABusVolumeRampsOverOneBufferAndLeavesTheOtherBusAlone) {
  Mixer mixer(kRate);
  mixer.Play(Clip(std::vector<float>(1000, 0.25f)), 1, true, AudioBus::kMusic);
  mixer.Play(Clip(std::vector<float>(1000, 0.125f)), 1, true, AudioBus::kEffects);
  EXPECT_NEAR(Render(mixer, 4)[3], 0.375f, 1e-4f);
  mixer.SetBusVolume(AudioBus::kMusic, 0);
  const std::vector<float> ramp = Render(mixer, 4);
  EXPECT_NEAR(ramp[0], 0.375f, 1e-4f);
  EXPECT_NEAR(ramp[2], 0.125f + 0.25f * 0.5f, 1e-4f);
  EXPECT_NEAR(Render(mixer, 4)[0], 0.125f, 1e-4f);
  mixer.SetBusVolume(AudioBus::kEffects, 0.5f);
  mixer.SetBusVolume(AudioBus::kMusic, 1);
  EXPECT_NEAR(Render(mixer, 4)[0], 0.125f, 1e-4f);
  EXPECT_NEAR(Render(mixer, 4)[0], 0.25f + 0.0625f, 1e-4f);
  // Voices started later take the bus's volume.
  mixer.SetBusVolume(AudioBus::kEffects, 0);
  Render(mixer, 1);
  mixer.Play(Clip(std::vector<float>(1000, 0.5f)), 1, true);
  EXPECT_NEAR(Render(mixer, 4)[0], 0.25f, 1e-4f);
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
  EXPECT_NEAR(Render(mixer, 1)[0], 0.1f * (1 + 0.5f + 0.25f + 0.125f) + 0.05f, 1e-4f);
  mixer.Stop(other);
  Render(mixer, static_cast<size_t>(Mixer::kStackSeconds * kRate));
  const uint64_t later = mixer.Play(hit, 1, false);
  mixer.SetVolume(later, 0.5f);
  EXPECT_NEAR(Render(mixer, 1)[0], 0.1f * (1 + 0.5f + 0.25f + 0.125f) + 0.05f, 1e-4f);
}

TEST(MixerTest, WithEverySlotBusyTheOldestVoiceIsStolen) {
  Mixer mixer(kRate, 2);
  const uint64_t first = mixer.Play(Ramp(), 1, true);
  const uint64_t second = mixer.Play(Ramp(), 1, true);
  const uint64_t third = mixer.Play(Steps(), 1, true);
  EXPECT_FALSE(mixer.IsPlaying(first));
  EXPECT_TRUE(mixer.IsPlaying(second));
  EXPECT_TRUE(mixer.IsPlaying(third));
  EXPECT_NEAR(Render(mixer, 1)[0], 0.15f, 1e-4f);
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
  const std::vector<float> heard = Render(mixer, 4800);
  for (float sample : heard) peak = std::max(peak, std::abs(sample));
  EXPECT_LE(peak, Mixer::kPeak);
  EXPECT_GT(peak, 0.7f);
  // The rider holds the mix down at once, so after its first sample nothing reaches the knee.
  for (size_t i = 1; i < heard.size(); ++i)
    ASSERT_LE(std::abs(heard[i]), Mixer::kRiderCeiling + 1e-3f) << i;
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
