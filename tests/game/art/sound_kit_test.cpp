/*
 * Checks the sound-making pieces from the bottom up: note names and frequencies, loop lengths, the
 * tail fold, the envelope curve and a single voice. Most tests build a small input, render it to a
 * float buffer and measure that buffer. Pitch is measured by counting cycles and brightness by
 * summing sample steps, so the voice tests allow a tolerance where the fold and loop lengths must
 * match exactly.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <vector>

#include "game/art/sound/envelope.h"
#include "game/art/sound/sequencer.h"
#include "game/art/sound/sound_shaping.h"
#include "game/art/sound/voice.h"

namespace game::art {
namespace {

// A steady tone crosses upward once per cycle, so the count over a window is about frequency times
// duration. Starting at from + 1 keeps the earlier sample inside the window, and to must not
// exceed the buffer's size.
int RisingZeroCrossings(const std::vector<float>& samples, std::size_t from, std::size_t to) {
  int crossings = 0;
  for (std::size_t i = from + 1; i < to; ++i) {
    if (samples[i - 1] < 0 && samples[i] >= 0) ++crossings;
  }
  return crossings;
}

TEST(SoundKit, NoteNamesReadAsMidiNumbers) {
  struct Case {
    const char* name;
    int midi;
  };
  // An octave is 12 numbers and C4 is 60, so G1 is 24 + 7 = 31 and Bb3 is one below B3's 59. A
  // name that can't be read gives -1.
  for (const Case& c :
       {Case{"A4", 69}, Case{"C4", 60}, Case{"C#4", 61}, Case{"Bb3", 58}, Case{"G1", 31},
        Case{"H4", -1}, Case{"C", -1}, Case{"C44", -1}, Case{"x", -1}}) {
    EXPECT_EQ(MidiNoteOf(c.name), c.midi) << c.name;
  }
  EXPECT_FLOAT_EQ(FrequencyOf(69), 440.0F);
  EXPECT_NEAR(FrequencyOf(60), 261.63F, 0.01F);
}

TEST(SoundKit, APatternWithAnUnreadableNoteSaysWhich) {
  Sequencer sequencer(120, 1);
  try {
    sequencer.AddPattern(Instrument::Koto, 0, "C4 . Q9 -", 1);
    FAIL() << "no error";
  } catch (const std::invalid_argument& error) {
    EXPECT_NE(std::string(error.what()).find("\"Q9\""), std::string::npos) << error.what();
  }
}

TEST(SoundKit, TheLoopIsAWholeNumberOfBars) {
  EXPECT_EQ(Sequencer::LoopSampleCount(120, 1), 2U * kSoundSampleRate);
  // 16 bars of 4 beats at 140 beats a minute last 64 * 60 / 140 s, about 27.43 s, which is 1209600
  // samples at 44100 a second.
  EXPECT_EQ(Sequencer::LoopSampleCount(140, 16), 1209600U);
  EXPECT_EQ(Sequencer::LoopSampleCount(0, 16), 0U);
  EXPECT_EQ(Sequencer(120, 2).Render(0.2F).size(), 4U * kSoundSampleRate);
}

// A note struck on the last step rings on over the loop's start instead of being cut.
TEST(SoundKit, ANoteRingingPastTheLoopEndCarriesOnAtItsStart) {
  Sequencer sequencer(120, 1);
  sequencer.Play(Instrument::Koto, Sequencer::kStepsPerBar - 1, 1, 69, 1);
  const std::vector<float> loop = sequencer.Render(0.2F);
  float startLevel = 0;
  for (std::size_t i = 0; i < 2000; ++i) startLevel = std::max(startLevel, std::fabs(loop[i]));
  EXPECT_GT(startLevel, 0.05F);
}

TEST(SoundKit, WrapTailFoldsTheOverhangOntoTheStart) {
  std::vector<float> samples = {1, 2, 3, 4, 10, 20};
  WrapTail(samples, 4);
  EXPECT_EQ(samples, (std::vector<float>{11, 22, 3, 4}));
}

TEST(SoundKit, EnvelopeRisesFallsToSustainAndReleasesToSilence) {
  const Envelope envelope{.attack = 0.1F, .decay = 0.1F, .sustain = 0.5F, .release = 0.2F};
  EXPECT_FLOAT_EQ(envelope.LevelAt(0.05F, 1), 0.5F);
  EXPECT_FLOAT_EQ(envelope.LevelAt(0.1F, 1), 1.0F);
  EXPECT_FLOAT_EQ(envelope.LevelAt(0.5F, 1), 0.5F);
  // The release lies inside the length of 1 s, ending at 1.0. A straight fall from 0.5 would still
  // stand at 0.125 here, so the bound asks for a curve that drops faster.
  EXPECT_LT(envelope.LevelAt(0.95F, 1), 0.05F);
  EXPECT_EQ(envelope.LevelAt(1.0F, 1), 0.0F);
  EXPECT_EQ(envelope.LevelAt(-0.1F, 1), 0.0F);
}

TEST(SoundKit, AVoiceSlidesItsPitchAndJumps) {
  std::vector<float> samples(kSoundSampleRate);
  Voice{.length = 1,
        .hz = 800,
        .slideToHz = 200,
        .envelope = {.attack = 0.001F, .decay = 0.01F, .sustain = 1, .release = 0}}
      .MixInto(samples);
  const std::size_t tenth = kSoundSampleRate / 10;
  // With a slide by equal ratios the pitch falls to 0.25^0.1, about 0.87, of 800 Hz in the first
  // tenth, averaging about 0.93: some 74 cycles instead of 80.
  EXPECT_NEAR(RisingZeroCrossings(samples, 0, tenth), 80 * 0.93, 4);
  EXPECT_NEAR(RisingZeroCrossings(samples, samples.size() - tenth, samples.size()), 20 * 1.07, 2);

  std::vector<float> jumped(kSoundSampleRate);
  Voice{.length = 1,
        .hz = 100,
        .jumpAfter = 0.5F,
        .jumpRatio = 4,
        .envelope = {.attack = 0.001F, .decay = 0.01F, .sustain = 1, .release = 0}}
      .MixInto(jumped);
  EXPECT_NEAR(RisingZeroCrossings(jumped, 0, jumped.size() / 2), 50, 1);
  EXPECT_NEAR(RisingZeroCrossings(jumped, jumped.size() / 2, jumped.size()), 200, 1);
}

TEST(SoundKit, TheLowPassDarkensNoiseAndTheSameSeedGivesTheSameNoise) {
  const auto noise = [](float lowPassHz, uint32_t seed) {
    std::vector<float> samples(kSoundSampleRate / 4);
    Voice{.wave = Waveform::Noise,
          .length = 0.25F,
          .hz = 40000,
          .lowPassHz = lowPassHz,
          .envelope = {.attack = 0.001F, .decay = 0.01F, .sustain = 1, .release = 0},
          .seed = seed}
        .MixInto(samples);
    return samples;
  };
  const auto roughness = [](const std::vector<float>& samples) {
    double sum = 0;
    for (std::size_t i = 1; i < samples.size(); ++i) {
      sum += std::fabs(samples[i] - samples[i - 1]);
    }
    return sum;
  };
  // A cutoff of 0 must leave the noise unfiltered: if it silenced the voice, the right side would
  // be 0 and the comparison would fail.
  EXPECT_LT(roughness(noise(300, 1)), roughness(noise(0, 1)) * 0.1);
  EXPECT_EQ(noise(0, 7), noise(0, 7));
  EXPECT_NE(noise(0, 7), noise(0, 8));
}

}  // namespace
}  // namespace game::art
