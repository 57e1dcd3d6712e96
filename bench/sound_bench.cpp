#include <benchmark/benchmark.h>

#include "game/art/sound/sound_catalog.h"

namespace {

// Every effect and the three music loops, as the game makes them at start-up; the budget is
// 300 ms of wall time on two workers.
void BM_SynthesizeEverySound(benchmark::State& state) {
  const int threads = static_cast<int>(state.range(0));
  for (auto _ : state) {
    auto clips = game::art::SoundCatalog::SynthesizeAll(threads);
    benchmark::DoNotOptimize(clips);
  }
}
BENCHMARK(BM_SynthesizeEverySound)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();

// The longest single clip, which bounds how far more workers can help.
void BM_SynthesizeTitleMusic(benchmark::State& state) {
  for (auto _ : state) {
    auto clip = game::art::SoundCatalog::Synthesize("mainBGM");
    benchmark::DoNotOptimize(clip);
  }
}
BENCHMARK(BM_SynthesizeTitleMusic)->Unit(benchmark::kMillisecond);

}  // namespace
