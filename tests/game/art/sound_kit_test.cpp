/*
 * Checks the sound building blocks on short signals whose right answer can be worked out by hand.
 * Voices are rendered into float buffers and measured by counting zero crossings, summing sample
 * steps or taking a spectrum, while the sequencer is judged by its loop's length, its stereo
 * balance and what rings over its seam. Voice buffers are mono at kSoundSampleRate; sequencer
 * loops interleave left and right at kMusicSampleRate, so two floats make one frame there.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <numbers>
#include <stdexcept>
#include <tuple>
#include <vector>

#include "game/art/sound/envelope.h"
#include "game/art/sound/sequencer.h"
#include "game/art/sound/sound_shaping.h"
#include "game/art/sound/voice.h"

namespace game::art {
namespace {

// Each cycle of a plain wave rises through zero once, so over one second the count is its pitch in
// Hz. Both samples of a pair must lie in the range, and `to` must not exceed the size.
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
  for (const Case& c :
       {Case{"A4", 69}, Case{"C4", 60}, Case{"C#4", 61}, Case{"Bb3", 58}, Case{"G1", 31},
        Case{"H4", -1}, Case{"C", -1}, Case{"C44", -1}, Case{"x", -1}}) {
    EXPECT_EQ(MidiNoteOf(c.name), c.midi) << c.name;
  }
  EXPECT_FLOAT_EQ(FrequencyOf(69), 440.0F);
  // Nine semitones below A4: 440 * 2^(-9/12) = 261.63.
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

TEST(SoundKit, TheLoopIsAWholeNumberOfBarsInStereo) {
  EXPECT_EQ(Sequencer::LoopSampleCount(120, 1), 2U * kMusicSampleRate);
  // Sixteen bars are 64 beats, at 140 a minute 27.43 s, which is 604800 frames at 22050 a second.
  EXPECT_EQ(Sequencer::LoopSampleCount(140, 16), 604800U);
  EXPECT_EQ(Sequencer::LoopSampleCount(0, 16), 0U);
  EXPECT_EQ(Sequencer(120, 2).Render(0.2F).size(), 2 * 4U * kMusicSampleRate);
}

// Instruments sit apart between the speakers, and the room makes even a centred one differ a
// little left from right.
TEST(SoundKit, InstrumentsArePannedApartInARoom) {
  const auto sides = [](Instrument instrument) {
    Sequencer sequencer(120, 1);
    sequencer.Play(instrument, 0, 2, 69, 1);
    const std::vector<float> stereo = sequencer.Render(0.1F);
    double left = 0, right = 0, apart = 0;
    for (std::size_t i = 0; i + 1 < stereo.size(); i += 2) {
      left += stereo[i] * stereo[i];
      right += stereo[i + 1] * stereo[i + 1];
      apart += std::fabs(stereo[i] - stereo[i + 1]);
    }
    return std::tuple{left, right, apart};
  };
  const auto [kotoLeft, kotoRight, kotoApart] = sides(Instrument::Koto);
  EXPECT_GT(kotoLeft, 1.5 * kotoRight) << "the koto sits left";
  const auto [flLeft, flRight, flApart] = sides(Instrument::Flute);
  EXPECT_GT(flRight, 1.2 * flLeft) << "the flute sits right";
  const auto [bassLeft, bassRight, bassApart] = sides(Instrument::Bass);
  EXPECT_NEAR(bassLeft / bassRight, 1, 0.1) << "the bass is centred";
  EXPECT_GT(bassApart, 0) << "the room differs left from right";
}

// The energy of a 1568 Hz square off its own harmonics (the multiples of 1568 Hz): what
// aliasing folds back as tones that are not in the note.
double InharmonicShareDb(Waveform wave) {
  // The transform below splits its input in halves down to pairs, so the size must be a power of
  // two.
  constexpr std::size_t kSize = 1 << 15;
  constexpr double kHz = 1568;
  std::vector<float> samples(kSize);
  Voice{.wave = wave,
        .length = 1,
        .hz = static_cast<float>(kHz),
        .envelope = {.attack = 0, .decay = 0.0001F, .sustain = 1, .release = 0}}
      .MixInto(samples);
  std::vector<std::complex<double>> bins(kSize);
  for (std::size_t i = 0; i < kSize; ++i) {
    // The window fades both ends to zero. Without it, a note that does not fill the buffer with
    // whole cycles would smear energy between its harmonics and pass for aliasing.
    const double hann = 0.5 - 0.5 * std::cos(2 * std::numbers::pi * i / kSize);
    bins[i] = samples[i] * hann;
  }
  // Puts the input in bit-reversed order, which the in-place passes below need. j counts with its
  // bits mirrored: for size 8, i = 1, 2, 3 meets j = 4, 2, 6. Swapping only when i < j keeps a
  // pair from being swapped back.
  for (std::size_t i = 1, j = 0; i < kSize; ++i) {
    std::size_t bit = kSize >> 1;
    for (; j & bit; bit >>= 1) j ^= bit;
    j ^= bit;
    if (i < j) std::swap(bins[i], bins[j]);
  }
  // Each pass joins neighbouring spectra of length / 2 into one of length, so the short ones must
  // be finished first.
  for (std::size_t length = 2; length <= kSize; length <<= 1) {
    const std::complex<double> turn = std::polar(1.0, -2 * std::numbers::pi / length);
    for (std::size_t start = 0; start < kSize; start += length) {
      std::complex<double> twiddle = 1;
      for (std::size_t k = 0; k < length / 2; ++k) {
        const std::complex<double> even = bins[start + k];
        const std::complex<double> odd = bins[start + k + length / 2] * twiddle;
        bins[start + k] = even + odd;
        bins[start + k + length / 2] = even - odd;
        twiddle *= turn;
      }
    }
  }
  double harmonic = 0, inharmonic = 0;
  // Bin 0 is the constant offset, and for real input the upper half mirrors the lower.
  for (std::size_t bin = 1; bin < kSize / 2; ++bin) {
    const double hz = static_cast<double>(bin) * kSoundSampleRate / kSize;
    const double harmonicNumber = hz / kHz;
    // 3146 Hz is 10 Hz from the second harmonic and counts as the note; 3200 Hz is 64 Hz off and
    // does not. Bins under 20 Hz round to harmonic 0 and count as the note too.
    const bool onHarmonic = std::fabs(harmonicNumber - std::round(harmonicNumber)) * kHz < 20;
    (onHarmonic ? harmonic : inharmonic) += std::norm(bins[bin]);
  }
  return 10 * std::log10(inharmonic / harmonic);
}

TEST(SoundKit, SquaresAndSawsAreBandLimited) {
  for (const Waveform wave : {Waveform::Square, Waveform::Saw}) {
    // Drawn naively they fold about -15 dB back.
    EXPECT_LT(InharmonicShareDb(wave), -28) << static_cast<int>(wave);
  }
}

// A note struck on the last step rings on over the loop's start instead of being cut.
TEST(SoundKit, ANoteRingingPastTheLoopEndCarriesOnAtItsStart) {
  Sequencer sequencer(120, 1);
  sequencer.Play(Instrument::Koto, Sequencer::kStepsPerBar - 1, 1, 69, 1);
  const std::vector<float> loop = sequencer.Render(0.2F);
  float startLevel = 0;
  // The loop is interleaved, so these are its first 1000 frames.
  for (std::size_t i = 0; i < 2000; ++i) startLevel = std::max(startLevel, std::fabs(loop[i]));
  // Its note comes in the loop's last quarter second: the start is the ringing, not a note.
  EXPECT_LT(startLevel, 0.95F);
  EXPECT_GT(startLevel, 0.05F);
}

TEST(SoundKit, WrapTailFoldsTheOverhangOntoTheStart) {
  std::vector<float> samples = {1, 2, 3, 4, 10, 20};
  // The two samples past the loop's four are added to the first two, 1 + 10 and 2 + 20, and the
  // buffer shrinks to the loop.
  WrapTail(samples, 4);
  EXPECT_EQ(samples, (std::vector<float>{11, 22, 3, 4}));
}

TEST(SoundKit, EnvelopeRisesFallsToSustainAndReleasesToSilence) {
  const Envelope envelope{.attack = 0.1F, .decay = 0.1F, .sustain = 0.5F, .release = 0.2F};
  EXPECT_FLOAT_EQ(envelope.LevelAt(0.05F, 1), 0.5F);
  EXPECT_FLOAT_EQ(envelope.LevelAt(0.1F, 1), 1.0F);
  EXPECT_FLOAT_EQ(envelope.LevelAt(0.5F, 1), 0.5F);
  // A straight fall from 0.5 over the last 0.2 s would still stand at 0.125 here, so the release
  // has to drop faster than that.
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
  // The factors are the mean pitch of a slide by equal ratios: falling to a quarter in one second,
  // the first tenth averages 0.93 of 800 Hz and the last 1.07 of 200 Hz.
  EXPECT_NEAR(RisingZeroCrossings(samples, 0, tenth), 80 * 0.93, 4);
  EXPECT_NEAR(RisingZeroCrossings(samples, samples.size() - tenth, samples.size()), 20 * 1.07, 2);

  std::vector<float> jumped(kSoundSampleRate);
  Voice{.length = 1,
        .hz = 100,
        .jumpAfter = 0.5F,
        .jumpRatio = 4,
        .envelope = {.attack = 0.001F, .decay = 0.01F, .sustain = 1, .release = 0}}
      .MixInto(jumped);
  // Half a second at 100 Hz gives 50 cycles; after the jump to 400 Hz the other half gives 200.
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
  // Sums the steps between neighbouring samples, which shrink as high frequencies are taken away.
  // It also grows with length and loudness, so compare only buffers of the same size and settings.
  const auto roughness = [](const std::vector<float>& samples) {
    double sum = 0;
    for (std::size_t i = 1; i < samples.size(); ++i) {
      sum += std::fabs(samples[i] - samples[i - 1]);
    }
    return sum;
  };
  EXPECT_LT(roughness(noise(300, 1)), roughness(noise(0, 1)) * 0.1);
  EXPECT_EQ(noise(0, 7), noise(0, 7));
  EXPECT_NE(noise(0, 7), noise(0, 8));
}

}  // namespace
}  // namespace game::art
