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
  static void SetUpTestSuite() {
    clips_ = SoundCatalog::SynthesizeAll(2);
    for (const auto& [name, clip] : clips_) samples_.emplace(name, clip->Samples());
  }
  static void TearDownTestSuite() {
    clips_.clear();
    samples_.clear();
  }

  // The first take's samples, interleaved for music.
  static const std::vector<float>& SamplesOf(std::string_view name) {
    return samples_.find(name)->second;
  }
  // One channel of a music loop.
  static std::vector<float> ChannelOf(std::string_view name, int channel) {
    const std::vector<float>& stereo = SamplesOf(name);
    std::vector<float> one;
    for (std::size_t i = channel; i < stereo.size(); i += 2) one.push_back(stereo[i]);
    return one;
  }

  static std::map<std::string, SoundCatalog::Clip, std::less<>> clips_;
  static std::map<std::string, std::vector<float>, std::less<>> samples_;
};

std::map<std::string, SoundCatalog::Clip, std::less<>> SoundCatalogTest::clips_;
std::map<std::string, std::vector<float>, std::less<>> SoundCatalogTest::samples_;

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
    EXPECT_EQ(clip.frames(), SoundCatalog::SampleCountOf(name)) << name;
    EXPECT_EQ(clip.length(), SoundCatalog::LengthOf(name)) << name;
    EXPECT_EQ(SoundCatalog::Silent(name)->length(), clip.length()) << name;
    EXPECT_EQ(clip.name(), name);
  }
  // The lengths the game's timing was tuned on, and the loops' exact bar lengths.
  EXPECT_FLOAT_EQ(SoundCatalog::LengthOf("dartFire"), 0.25F);
  EXPECT_FLOAT_EQ(SoundCatalog::LengthOf("ninjaRunStep"), 1.5F);
  EXPECT_FLOAT_EQ(SoundCatalog::LengthOf("mosterRunStep"), 1.0F);
  EXPECT_FLOAT_EQ(SoundCatalog::LengthOf("mainBGM"), 28 * 4 * 60.0F / 96);
  EXPECT_FLOAT_EQ(SoundCatalog::LengthOf("battleBGM"), 36 * 4 * 60.0F / 128);
  EXPECT_FLOAT_EQ(SoundCatalog::LengthOf("BossBGM"), 36 * 4 * 60.0F / 140);
  for (const std::string_view name : {"mainBGM", "battleBGM", "BossBGM"}) {
    EXPECT_GE(SoundCatalog::LengthOf(name), 60.0F) << name << " comes round within a minute";
    EXPECT_EQ(clips_.find(name)->second->channels(), 2) << name;
  }
}

// The mean square's root of the loudest `window` samples.
float LoudestRms(const std::vector<float>& samples, std::size_t window) {
  float loudest = 0;
  for (std::size_t at = 0; at + window <= samples.size(); at += window / 4) {
    loudest = std::max(loudest, Rms(samples.data() + at, samples.data() + at + window));
  }
  return loudest;
}

// Effects are made loud alike over their loudest 50 ms, unless their peak would pass the
// ceiling first; tunes over the whole loop, a little under it where the drums were bent.
TEST_F(SoundCatalogTest, EveryClipSoundsAtItsLevelWithoutOffset) {
  for (const std::string_view name : SoundCatalog::Names()) {
    const std::vector<float>& samples = SamplesOf(name);
    const float level = SoundCatalog::LevelOf(name);
    const float peak = Peak(samples);
    EXPECT_LE(peak, 0.96F) << name;
    if (SoundCatalog::IsMusic(name)) {
      const float rms = Rms(samples.data(), samples.data() + samples.size());
      EXPECT_NEAR(20 * std::log10(rms / level), -0.5, 1) << name;
    } else {
      const float rms = LoudestRms(samples, 50 * kOneMillisecond);
      const bool atLevel = std::fabs(20 * std::log10(rms / level)) < 0.7;
      EXPECT_TRUE(atLevel || (peak > 0.94F && rms < level)) << name << " rms " << rms;
    }
    const double mean =
        std::accumulate(samples.begin(), samples.end(), 0.0) / static_cast<double>(samples.size());
    EXPECT_LT(std::fabs(mean), 0.002) << name;
  }
}

// What a phone's small speaker plays: every clip keeps much of its energy above 500 Hz.
TEST_F(SoundCatalogTest, EveryClipCarriesEnergyAPhonePlays) {
  for (const std::string_view name : SoundCatalog::Names()) {
    const std::vector<float>& samples = SamplesOf(name);
    const auto bands =
        SpectralSignature(SoundCatalog::IsMusic(name) ? ChannelOf(name, 0) : samples);
    // The bands from 600 Hz up, against the rate each clip is made at.
    const double ratio = static_cast<double>(SoundCatalog::SampleRateOf(name)) / kSoundSampleRate;
    double high = 0;
    for (int band = 0; band < kBands; ++band) {
      static constexpr std::array<double, kBands> kLowerEdgeHz = {0,    150,  300,  600,
                                                                  1200, 2400, 4800, 9600};
      if (kLowerEdgeHz[band] * ratio >= 600) high += bands[band];
    }
    EXPECT_GT(high, 0.25) << name;
  }
}

// Frequent effects come in takes: each differs from the others, at the same length.
TEST_F(SoundCatalogTest, TheTakesOfAnEffectDiffer) {
  for (const std::string_view name : {"dartFire", "monsterHit", "monsterBoom", "jarHit"}) {
    const engine::AudioClip& clip = *clips_.find(name)->second;
    ASSERT_GE(clip.takes(), 2U) << name;
    for (std::size_t take = 1; take < clip.takes(); ++take) {
      EXPECT_NE(clip.Samples(take), clip.Samples(take - 1)) << name << " take " << take;
      EXPECT_GT(clip.style().pitchSpread, 0) << name;
    }
  }
  EXPECT_LT(clips_.find("levelSuccess")->second->style().musicDuck, 1)
      << "a banner ducks the music";
  EXPECT_EQ(clips_.find("dartFire")->second->style().musicDuck, 1) << "a throw does not";
}

// Held as 16-bit samples, every clip and take together stays near what the float effects and
// the shorter mono tunes took before (21.6 MB), though the tunes are now longer and in stereo.
TEST_F(SoundCatalogTest, EveryClipTogetherFitsItsMemory) {
  std::size_t bytes = 0;
  for (const auto& [name, clip] : clips_) bytes += clip->bytes();
  EXPECT_LT(bytes, 21'000'000U);
  EXPECT_GT(bytes, 15'000'000U) << "the tunes are whole";
}

TEST_F(SoundCatalogTest, EffectsStartAndEndWithoutAClick) {
  for (const std::string_view name : SoundCatalog::Names()) {
    if (SoundCatalog::IsMusic(name)) continue;
    const engine::AudioClip& clip = *clips_.find(name)->second;
    for (std::size_t take = 0; take < clip.takes(); ++take) {
      const std::vector<float> samples = clip.Samples(take);
      EXPECT_LT(std::fabs(samples.front()), 0.01F) << name;
      const float* end = samples.data() + samples.size();
      EXPECT_LT(Rms(end - kOneMillisecond, end), 0.01F) << name;
    }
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
  for (const auto& [name, bars] : {std::pair{"mainBGM", 28}, {"battleBGM", 36}, {"BossBGM", 36}}) {
    for (const int channel : {0, 1}) {
      const std::vector<float> samples = ChannelOf(name, channel);
      const std::size_t millisecond = kMusicSampleRate / 1000;
      // The step across the seam against the steps just beside it: a cut shows as a jump.
      const std::size_t near = 2 * millisecond;
      float nearbyStep = 0;
      for (std::size_t i = 1; i < near; ++i) {
        nearbyStep = std::max(nearbyStep, std::fabs(samples[i] - samples[i - 1]));
        const std::size_t j = samples.size() - i;
        nearbyStep = std::max(nearbyStep, std::fabs(samples[j] - samples[j - 1]));
      }
      EXPECT_LE(std::fabs(samples.front() - samples.back()), 2 * nearbyStep + 1e-4F) << name;

      const std::size_t bar = samples.size() / bars;
      const std::size_t halfWindow = 5 * millisecond;
      float roughestDownbeat = 0;
      for (int i = 1; i < bars; ++i) {
        roughestDownbeat =
            std::max(roughestDownbeat, RoughnessAround(samples, i * bar, halfWindow));
      }
      EXPECT_LE(RoughnessAround(samples, 0, halfWindow), roughestDownbeat * 1.5F) << name;
    }
  }
}

TEST_F(SoundCatalogTest, EveryClipSoundsUnlikeEveryOther) {
  std::vector<std::array<double, kBands>> signatures;
  for (const std::string_view name : SoundCatalog::Names()) {
    signatures.push_back(
        SpectralSignature(SoundCatalog::IsMusic(name) ? ChannelOf(name, 0) : SamplesOf(name)));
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
  EXPECT_EQ(once->Samples(2), again->Samples(2));
  const auto alone = SoundCatalog::SynthesizeAll(1);
  const auto shared = SoundCatalog::SynthesizeAll(3);
  for (const std::string_view name : {"jarBoom", "BossBGM"}) {
    EXPECT_EQ(alone.find(name)->second->Samples(), shared.find(name)->second->Samples());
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
