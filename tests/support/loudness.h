#pragma once

// Loudness as a listener's meter reads it: integrated loudness with K-weighting and the two
// gates (EBU R128), true peak from four times oversampling, and a few plain figures the sound
// tests compare clips and mixes by. Interleaved stereo at 48 kHz throughout.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numbers>
#include <vector>

namespace testing_support {

inline constexpr int kLoudnessRate = 48000;

// A direct-form biquad, one per channel.
struct Biquad {
  double b0, b1, b2, a1, a2;
  double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
  double Process(double x) {
    const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
    x2 = x1;
    x1 = x;
    y2 = y1;
    y1 = y;
    return y;
  }
};

// The K-weighting of ITU-R BS.1770 at 48 kHz: a head shelf, then a low cut.
inline std::vector<double> KWeightedSquares(const std::vector<float>& stereo) {
  std::vector<double> squares(stereo.size() / 2);
  for (int channel = 0; channel < 2; ++channel) {
    Biquad shelf{1.53512485958697, -2.69169618940638, 1.19839281085285, -1.69065929318241,
                 0.73248077421585};
    Biquad lowCut{1.0, -2.0, 1.0, -1.99004745483398, 0.99007225036621};
    for (std::size_t i = 0; i < squares.size(); ++i) {
      const double y = lowCut.Process(shelf.Process(stereo[2 * i + channel]));
      squares[i] += y * y;
    }
  }
  return squares;
}

inline double LoudnessOfPower(double power) {
  return power > 0 ? -0.691 + 10 * std::log10(power) : -120;
}

// Integrated loudness in LUFS: 400 ms blocks every 100 ms, gated at -70 LUFS and then 10 LU
// under the mean of what passed; -120 for silence.
inline double IntegratedLoudness(const std::vector<float>& stereo) {
  const std::vector<double> squares = KWeightedSquares(stereo);
  constexpr std::size_t kBlock = kLoudnessRate * 4 / 10;
  constexpr std::size_t kHop = kLoudnessRate / 10;
  std::vector<double> blocks;
  double running = 0;
  for (std::size_t i = 0; i < squares.size(); ++i) {
    running += squares[i];
    if (i >= kBlock) running -= squares[i - kBlock];
    if (i + 1 >= kBlock && (i + 1 - kBlock) % kHop == 0) blocks.push_back(running / kBlock);
  }
  const auto gatedMean = [&blocks](double floorLufs) {
    double sum = 0;
    std::size_t count = 0;
    for (const double block : blocks) {
      if (LoudnessOfPower(block) > floorLufs) {
        sum += block;
        ++count;
      }
    }
    return count ? sum / static_cast<double>(count) : 0.0;
  };
  const double absolute = gatedMean(-70);
  if (absolute <= 0) return -120;
  return LoudnessOfPower(gatedMean(LoudnessOfPower(absolute) - 10));
}

// The highest peak between the samples too, in dBTP: four times oversampled through a
// windowed sinc.
inline double TruePeakDb(const std::vector<float>& stereo) {
  constexpr int kFactor = 4;
  constexpr int kTaps = 12;  // each side of the point, in input samples
  std::vector<double> kernel(kFactor * 2 * kTaps + 1);
  for (std::size_t k = 0; k < kernel.size(); ++k) {
    const double x = (static_cast<double>(k) - kFactor * kTaps) / kFactor;
    const double sinc = x == 0 ? 1 : std::sin(std::numbers::pi * x) / (std::numbers::pi * x);
    const double window =
        0.5 + 0.5 * std::cos(std::numbers::pi * x / (kTaps + 1));  // Hann, wider than the taps
    kernel[k] = sinc * window;
  }
  const std::size_t frames = stereo.size() / 2;
  double peak = 0;
  for (int channel = 0; channel < 2; ++channel) {
    for (std::size_t i = kTaps; i + kTaps < frames; ++i) {
      for (int phase = 0; phase < kFactor; ++phase) {
        double sum = 0;
        for (int t = -kTaps + 1; t <= kTaps; ++t) {
          sum += stereo[2 * (i + t) + channel] * kernel[kFactor * (kTaps - t) + phase];
        }
        peak = std::max(peak, std::fabs(sum));
      }
    }
  }
  return peak > 0 ? 20 * std::log10(peak) : -120;
}

// The mean power of both channels from frame `from` for `count` frames.
inline double MeanPower(const std::vector<float>& stereo, std::size_t from, std::size_t count) {
  double sum = 0;
  const std::size_t end = std::min(stereo.size() / 2, from + count);
  for (std::size_t i = from; i < end; ++i) {
    sum += 0.5 *
           (double(stereo[2 * i]) * stereo[2 * i] + double(stereo[2 * i + 1]) * stereo[2 * i + 1]);
  }
  return end > from ? sum / static_cast<double>(end - from) : 0;
}

// MeanPower after the K-weighting: as the loudness meter weighs it.
inline double WeightedPower(const std::vector<float>& stereo, std::size_t from, std::size_t count) {
  // The filters need a few milliseconds before `from` to settle.
  const std::size_t lead = std::min<std::size_t>(from, kLoudnessRate / 50);
  const std::size_t end = std::min(stereo.size() / 2, from + count);
  if (end <= from) return 0;
  const std::vector<float> span(stereo.begin() + 2 * (from - lead), stereo.begin() + 2 * end);
  const std::vector<double> squares = KWeightedSquares(span);
  double sum = 0;
  for (std::size_t i = lead; i < squares.size(); ++i) sum += squares[i];
  return sum / static_cast<double>(squares.size() - lead);
}

// Second-order Butterworth sections at the loudness rate.
inline Biquad HighPass(double cutoffHz) {
  const double w = std::tan(std::numbers::pi * cutoffHz / kLoudnessRate);
  const double norm = 1 / (1 + std::numbers::sqrt2 * w + w * w);
  return {norm, -2 * norm, norm, 2 * (w * w - 1) * norm,
          (1 - std::numbers::sqrt2 * w + w * w) * norm};
}
inline Biquad LowPass(double cutoffHz) {
  const double w = std::tan(std::numbers::pi * cutoffHz / kLoudnessRate);
  const double norm = 1 / (1 + std::numbers::sqrt2 * w + w * w);
  return {w * w * norm, 2 * w * w * norm, w * w * norm, 2 * (w * w - 1) * norm,
          (1 - std::numbers::sqrt2 * w + w * w) * norm};
}

// MeanPower within a band (two sections each side): what masks a sound is what shares its
// band, not a rumble far below it.
inline double BandPower(const std::vector<float>& stereo, std::size_t from, std::size_t count,
                        double lowHz, double highHz) {
  const std::size_t lead = std::min<std::size_t>(from, kLoudnessRate / 50);
  const std::size_t end = std::min(stereo.size() / 2, from + count);
  if (end <= from) return 0;
  double sum = 0;
  for (int channel = 0; channel < 2; ++channel) {
    Biquad filters[] = {HighPass(lowHz), HighPass(lowHz), LowPass(highHz), LowPass(highHz)};
    for (std::size_t i = from - lead; i < end; ++i) {
      double y = stereo[2 * i + channel];
      for (Biquad& filter : filters) y = filter.Process(y);
      if (i >= from) sum += y * y;
    }
  }
  return sum / static_cast<double>(end - from);
}

// The share, in dB (0 or less), of a signal's energy that passes a 500 Hz high-pass (a second
// order Butterworth): what a phone's small speaker keeps of it.
inline double HighPassKeptDb(const std::vector<float>& stereo, double cutoffHz = 500) {
  double all = 0;
  double kept = 0;
  for (int channel = 0; channel < 2; ++channel) {
    Biquad highPass = HighPass(cutoffHz);
    for (std::size_t i = 0; 2 * i + channel < stereo.size(); ++i) {
      const double x = stereo[2 * i + channel];
      const double y = highPass.Process(x);
      all += x * x;
      kept += y * y;
    }
  }
  return all > 0 && kept > 0 ? 10 * std::log10(kept / all) : -120;
}

inline double Median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
  return values[values.size() / 2];
}

}  // namespace testing_support
