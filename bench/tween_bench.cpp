#include <benchmark/benchmark.h>

// tweeny's headers use the fixed-width integer types without including <cstdint> themselves.
#include <cstdint>

#include <tweeny/tweeny.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/scene/world.h"
#include "engine/tween/shortcuts.h"
#include "engine/tween/tween_manager.h"

namespace {

constexpr int kAnimations = 64000;
constexpr double kFrame = engine::Engine::kHeadlessFrame;
// Long enough that no animation ends while the benchmark runs.
constexpr float kSeconds = 1e6f;

class Fields : public engine::Component {
 public:
  std::vector<float> values;
};

// One frame of 64,000 running float animations, spread over range(0) owner objects.
void BM_TweenAdvance64k(benchmark::State& state) {
  engine::Engine engine;
  const int owners = static_cast<int>(state.range(0));
  std::vector<Fields*> hosts;
  for (int i = 0; i < owners; ++i) {
    auto& host = engine.world().CreateObject("host" + std::to_string(i)).AddComponent<Fields>();
    host.values.resize(kAnimations / owners);
    hosts.push_back(&host);
  }
  for (Fields* host : hosts) {
    for (float& value : host->values) engine::tween::To(*host, value, 1, kSeconds);
  }
  engine.Frame(kFrame);  // they begin
  for (auto _ : state) engine.tweens().Advance(kFrame, kFrame);
  benchmark::DoNotOptimize(hosts.front()->values.front());
  state.counters["ns_per_animation"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * kAnimations,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_TweenAdvance64k)->Arg(1)->Arg(1000)->Arg(64000)->Unit(benchmark::kMicrosecond);

// The same 64,000 float animations with tweeny, each stepped by one frame and written back.
void BM_TweenAdvance64kTweeny(benchmark::State& state) {
  std::vector<float> values(kAnimations, 0.0f);
  std::vector<tweeny::tween<float>> tweens;
  tweens.reserve(kAnimations);
  for (int i = 0; i < kAnimations; ++i) {
    tweens.push_back(tweeny::from(0.0f)
                         .to(1.0f)
                         .during(static_cast<uint32_t>(kSeconds * 1000))
                         .via(tweeny::easing::quadraticOut));
  }
  const int32_t frameMs = 16;
  for (auto _ : state) {
    for (int i = 0; i < kAnimations; ++i) values[i] = tweens[i].step(frameMs);
    benchmark::ClobberMemory();
  }
  benchmark::DoNotOptimize(values.front());
  state.counters["ns_per_animation"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * kAnimations,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_TweenAdvance64kTweeny)->Unit(benchmark::kMicrosecond);

}  // namespace
