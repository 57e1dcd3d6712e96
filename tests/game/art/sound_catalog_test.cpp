/*
 * Synthesises the catalog's clips and measures the samples themselves: length, level, offset,
 * clicks at the ends or at the loop seam, and spectrum. The suite fixture synthesises the clips
 * once into a shared map, which the measuring tests only read. To tell clips apart, the spectrum
 * of each is reduced to a few energy shares, and the shares are compared in pairs. Two further
 * tests call the catalog directly, for repeatable synthesis and unknown names.
 */
#include "game/art/sound/sound_catalog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <complex>
#include <numbers>
#include <numeric>
#include <string>
#include <vector>

#include "game/art/sound/voice.h"

namespace game::art {
namespace {

// Must be a power of two, because Fft halves its input down to single values.
constexpr std::size_t kFrame = 1024;
constexpr std::size_t kOneMillisecond = kSoundSampleRate / 1000;
constexpr int kBands = 8;

// Transforms the values in place. The size must be a power of two: the input is first put in
// bit-reversed order, then ever longer blocks are merged.
void Fft(std::vector<std::complex<double>>& values) {
  const std::size_t size = values.size();
  // j runs through the bit-reversed form of i. For size 8, i = 1, 2, 3 gives j = 4, 2, 6.
  for (std::size_t i = 1, j = 0; i < size; ++i) {
    std::size_t bit = size >> 1;
    // Adds one from the top bit down: leading ones are cleared and the first zero is set.
    for (; j & bit; bit >>= 1) j ^= bit;
    j ^= bit;
    // Swapping only when i < j moves each pair once; a second swap would undo the first.
    if (i < j) std::swap(values[i], values[j]);
  }
  for (std::size_t length = 2; length <= size; length <<= 1) {
    // The angle between neighbouring twiddles is a full turn divided by the block length, negative
    // for a forward transform.
    const std::complex<double> turn = std::polar(1.0, -2 * std::numbers::pi / length);
    for (std::size_t start = 0; start < size; start += length) {
      std::complex<double> twiddle = 1;
      for (std::size_t k = 0; k < length / 2; ++k) {
        // Both inputs are read before either slot is overwritten, which is what allows working in
        // place.
        const std::complex<double> even = values[start + k];
        const std::complex<double> odd = values[start + k + length / 2] * twiddle;
        values[start + k] = even + odd;
        values[start + k + length / 2] = even - odd;
        twiddle *= turn;
      }
    }
  }
}

// The share of the clip's energy in each octave-wide band from 150 Hz up, the lowest band
// holding everything below.
std::array<double, kBands> SpectralSignature(const std::vector<float>& samples) {
  static constexpr std::array<double, kBands> kUpperEdgeHz = {150,  300,  600,  1200,
                                                              2400, 4800, 9600, 22050};
  std::array<double, kBands> bands{};
  for (std::size_t start = 0; start < samples.size(); start += kFrame) {
    // A fresh frame starts at zero, so a last frame shorter than 1024 samples is padded with
    // silence.
    std::vector<std::complex<double>> frame(kFrame);
    for (std::size_t i = 0; i < kFrame && start + i < samples.size(); ++i) {
      frame[i] = samples[start + i];
    }
    Fft(frame);
    // Bin 0 is the constant offset, which says nothing about timbre. The upper half mirrors the
    // lower for real input and would only count it twice.
    for (std::size_t bin = 1; bin < kFrame / 2; ++bin) {
      const double hz = static_cast<double>(bin) * kSoundSampleRate / kFrame;
      // Finds the first edge not below hz, so exactly 300 Hz falls in the second band. The highest
      // bin must not lie above the last edge, or the index would run past the array.
      const auto band = std::lower_bound(kUpperEdgeHz.begin(), kUpperEdgeHz.end(), hz);
      bands[band - kUpperEdgeHz.begin()] += std::norm(frame[bin]);
    }
  }
  const double total = std::accumulate(bands.begin(), bands.end(), 0.0);
  // Dividing by the total removes loudness and length from the comparison. A silent clip would
  // give NaN shares, which fail the later distance check.
  for (double& band : bands) band /= total;
  return bands;
}

// Since the shares of a clip add up to 1, the result runs from 0 for equal spectra to 2 for
// spectra with no band in common.
double Distance(const std::array<double, kBands>& a, const std::array<double, kBands>& b) {
  double sum = 0;
  for (int i = 0; i < kBands; ++i) sum += std::fabs(a[i] - b[i]);
  return sum;
}

float Peak(const std::vector<float>& samples) {
  float peak = 0;
  for (const float sample : samples) peak = std::max(peak, std::fabs(sample));
  return peak;
}

// The range must not be empty, as its length is the divisor. Summing in double keeps small squares
// from being lost in a long clip.
float Rms(const float* begin, const float* end) {
  double sum = 0;
  for (const float* at = begin; at != end; ++at) sum += static_cast<double>(*at) * *at;
  return static_cast<float>(std::sqrt(sum / static_cast<double>(end - begin)));
}

// Synthesised once: every test reads the same clips.
class SoundCatalogTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { clips_ = SoundCatalog::SynthesizeAll(2); }
  static void TearDownTestSuite() { clips_.clear(); }

  // The name must be in the map, since the search result is used without a check.
  static const std::vector<float>& SamplesOf(std::string_view name) {
    return clips_.find(name)->second->samples();
  }

  // The transparent comparison lets find take a string_view without building a string.
  static std::map<std::string, SoundCatalog::Clip, std::less<>> clips_;
};

std::map<std::string, SoundCatalog::Clip, std::less<>> SoundCatalogTest::clips_;

TEST_F(SoundCatalogTest, HoldsEveryClipTheSoundManagerPlays) {
  // The sound manager's fields: 25 effects, counting the wheel's spin, and three music loops.
  EXPECT_EQ(SoundCatalog::Names().size(), 28U);
  // Equal sizes show that no catalog name was skipped and no extra clip was made.
  EXPECT_EQ(clips_.size(), SoundCatalog::Names().size());
  for (const std::string_view name :
       {"dartFire", "mosterRunStep", "drawing", "bombBoom", "mainBGM", "battleBGM", "BossBGM"}) {
    ASSERT_TRUE(clips_.contains(name)) << name;
    ASSERT_NE(clips_.find(name)->second, nullptr) << name;
  }
  EXPECT_TRUE(SoundCatalog::IsMusic("BossBGM"));
  EXPECT_FALSE(SoundCatalog::IsMusic("bossWarning"));
}

TEST_F(SoundCatalogTest, EveryClipLastsExactlyItsCatalogLength) {
  for (const std::string_view name : SoundCatalog::Names()) {
    const engine::AudioClip& clip = *clips_.find(name)->second;
    EXPECT_EQ(clip.samples().size(), SoundCatalog::SampleCountOf(name)) << name;
    // The comparison is exact: the clip and the catalog must agree to the last bit, not just
    // roughly.
    EXPECT_EQ(clip.length(), SoundCatalog::LengthOf(name)) << name;
    EXPECT_EQ(SoundCatalog::Silent(name)->length(), clip.length()) << name;
    EXPECT_EQ(clip.name(), name);
  }
  // The lengths the game's timing was tuned on, and the loops' exact bar lengths.
  EXPECT_FLOAT_EQ(SoundCatalog::LengthOf("dartFire"), 0.25F);
  EXPECT_FLOAT_EQ(SoundCatalog::LengthOf("ninjaRunStep"), 1.5F);
  EXPECT_FLOAT_EQ(SoundCatalog::LengthOf("mosterRunStep"), 1.0F);
  // 16 bars of 4 beats at 96 beats a minute last 64 * 60 / 96 = 40 seconds; at 128 they last 30.
  EXPECT_FLOAT_EQ(SoundCatalog::LengthOf("mainBGM"), 16 * 4 * 60.0F / 96);
  EXPECT_FLOAT_EQ(SoundCatalog::LengthOf("battleBGM"), 16 * 4 * 60.0F / 128);
  EXPECT_FLOAT_EQ(SoundCatalog::LengthOf("BossBGM"), 16 * 4 * 60.0F / 140);
}

TEST_F(SoundCatalogTest, EveryClipSoundsAtItsLevelWithoutOffset) {
  for (const std::string_view name : SoundCatalog::Names()) {
    const std::vector<float>& samples = SamplesOf(name);
    const float target = SoundCatalog::PeakOf(name);
    // Together with the next check this pins music to exactly kMusicPeak, while effects may lie
    // anywhere from there up to kEffectPeak.
    EXPECT_LE(target, SoundCatalog::IsMusic(name) ? SoundCatalog::kMusicPeak
                                                  : SoundCatalog::kEffectPeak);
    EXPECT_GE(target, SoundCatalog::kMusicPeak) << "every effect above the music";
    EXPECT_NEAR(Peak(samples), target, 0.01F) << name;
    // A lone spike could reach the peak in an otherwise silent clip; the floor of 3% of the peak
    // rules that out.
    EXPECT_GT(Rms(samples.data(), samples.data() + samples.size()), target * 0.03F) << name;
    const double mean =
        std::accumulate(samples.begin(), samples.end(), 0.0) / static_cast<double>(samples.size());
    // The mean of the samples is their constant offset, which would cause a thump when the clip
    // starts or stops.
    EXPECT_LT(std::fabs(mean), 0.002) << name;
  }
}

TEST_F(SoundCatalogTest, EffectsStartAndEndWithoutAClick) {
  for (const std::string_view name : SoundCatalog::Names()) {
    if (SoundCatalog::IsMusic(name)) continue;
    const std::vector<float>& samples = SamplesOf(name);
    EXPECT_LT(std::fabs(samples.front()), 0.01F) << name;
    const float* end = samples.data() + samples.size();
    // The end is measured over a whole millisecond, because one last sample could be near zero by
    // chance while the wave is still loud.
    EXPECT_LT(Rms(end - kOneMillisecond, end), 0.01F) << name;
  }
}

// How much the signal jumps about within `halfWindow` samples of `at`, reading the loop
// round its end: a click shows as a burst of it.
float RoughnessAround(const std::vector<float>& loop, std::size_t at, std::size_t halfWindow) {
  double sum = 0;
  const std::size_t size = loop.size();
  for (std::size_t k = 0; k < 2 * halfWindow; ++k) {
    // Adding size before subtracting keeps the unsigned value from wrapping below zero. With at =
    // 0, size 1000 and halfWindow 5, i runs 995 to 999 and then 0 to 4.
    const std::size_t i = (at + size - halfWindow + k) % size;
    const float step = loop[(i + 1) % size] - loop[i];
    sum += static_cast<double>(step) * step;
  }
  return static_cast<float>(std::sqrt(sum / static_cast<double>(2 * halfWindow)));
}

// The seam sits on a downbeat, so it is compared with the other downbeats: a click there would
// stand out from all of them.
TEST_F(SoundCatalogTest, MusicLoopsJoinWithoutAClick) {
  for (const std::string_view name : {"mainBGM", "battleBGM", "BossBGM"}) {
    const std::vector<float>& samples = SamplesOf(name);
    // The step across the seam against the steps just beside it: a cut shows as a jump.
    const std::size_t near = 2 * kOneMillisecond;
    float nearbyStep = 0;
    // i counts steps from both ends at once: i = 1 covers the first step and the last one inside
    // the clip, leaving out the seam itself.
    for (std::size_t i = 1; i < near; ++i) {
      nearbyStep = std::max(nearbyStep, std::fabs(samples[i] - samples[i - 1]));
      const std::size_t j = samples.size() - i;
      nearbyStep = std::max(nearbyStep, std::fabs(samples[j] - samples[j - 1]));
    }
    // The small constant leaves some room when the music is almost silent around the seam.
    EXPECT_LE(std::fabs(samples.front() - samples.back()), 2 * nearbyStep + 1e-4F) << name;

    constexpr int kBars = 16;
    const std::size_t bar = samples.size() / kBars;
    const std::size_t halfWindow = 5 * kOneMillisecond;
    float roughestDownbeat = 0;
    // Starts at 1 because downbeat 0 is the seam, which must not set its own limit.
    for (int i = 1; i < kBars; ++i) {
      roughestDownbeat = std::max(roughestDownbeat, RoughnessAround(samples, i * bar, halfWindow));
    }
    EXPECT_LE(RoughnessAround(samples, 0, halfWindow), roughestDownbeat * 1.5F) << name;
  }
}

TEST_F(SoundCatalogTest, EveryClipSoundsUnlikeEveryOther) {
  std::vector<std::array<double, kBands>> signatures;
  for (const std::string_view name : SoundCatalog::Names()) {
    // Signatures are stored in the order of Names, so one index serves both lists below.
    signatures.push_back(SpectralSignature(SamplesOf(name)));
  }
  const auto names = SoundCatalog::Names();
  for (std::size_t a = 0; a < names.size(); ++a) {
    for (std::size_t b = a + 1; b < names.size(); ++b) {
      EXPECT_GT(Distance(signatures[a], signatures[b]), 0.1) << names[a] << " and " << names[b];
    }
  }
}

TEST(SoundCatalog, SynthesisIsTheSameOnEveryRunAndOverAnyNumberOfThreads) {
  const auto once = SoundCatalog::Synthesize("dartFire");
  const auto again = SoundCatalog::Synthesize("dartFire");
  // Samples are compared for exact equality, so synthesis may not depend on state left behind by
  // an earlier call.
  EXPECT_EQ(once->samples(), again->samples());
  // One thread against three: a clip whose result depended on which thread made it, or in what
  // order, would differ here.
  const auto alone = SoundCatalog::SynthesizeAll(1);
  const auto shared = SoundCatalog::SynthesizeAll(3);
  for (const std::string_view name : {"jarBoom", "BossBGM"}) {
    EXPECT_EQ(alone.find(name)->second->samples(), shared.find(name)->second->samples());
  }
}

TEST(SoundCatalog, AnUnknownNameHasNoLengthAndNoClip) {
  // An unknown name is answered with zero or null, so callers can test for it without catching
  // anything.
  EXPECT_EQ(SoundCatalog::SampleCountOf("thunder"), 0U);
  EXPECT_EQ(SoundCatalog::LengthOf("thunder"), 0.0F);
  EXPECT_EQ(SoundCatalog::Synthesize("thunder"), nullptr);
  EXPECT_EQ(SoundCatalog::Silent("thunder"), nullptr);
}

}  // namespace
}  // namespace game::art
