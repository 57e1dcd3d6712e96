#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/mixer.h"

namespace {

constexpr int kRate = 48000;
constexpr size_t kBufferFrames = 1024;

// One second of output, in the device's buffers, with 16 looping voices: half at the output
// rate, half resampled from 22050 Hz, loud enough together for the limiter to work.
void BM_MixOneSecond16Voices(benchmark::State& state) {
  engine::Mixer mixer(kRate);
  for (int voice = 0; voice < 16; ++voice) {
    const int rate = voice % 2 == 0 ? kRate : 22050;
    std::vector<float> tone(rate / 2);
    for (size_t i = 0; i < tone.size(); ++i) {
      tone[i] = 0.3f * static_cast<float>(std::sin(2 * std::numbers::pi * (200 + 50 * voice) *
                                                   static_cast<double>(i) / rate));
    }
    mixer.Play(std::make_shared<engine::AudioClip>("tone", std::move(tone), rate), 1, true);
  }
  std::vector<float> buffer(2 * kBufferFrames);
  for (auto _ : state) {
    for (size_t done = 0; done < kRate; done += kBufferFrames) {
      mixer.Mix(buffer.data(), kBufferFrames);
      benchmark::DoNotOptimize(buffer.data());
    }
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kRate);
}
BENCHMARK(BM_MixOneSecond16Voices)->Unit(benchmark::kMicrosecond);

}  // namespace
