#include <benchmark/benchmark.h>

#include <filesystem>

#include "bench/busy_battle.h"
#include "engine/core/engine.h"
#include "engine/scene/world.h"
#include "engine/storage/player_prefs.h"
#include "engine/storage/temp_folder.h"
#include "game/bot/auto_player.h"
#include "game/core/game_data.h"
#include "game/core/game_manager.h"
#include "game/scenes/game_scene_builder.h"

namespace {

namespace fs = std::filesystem;

// The headless battle with the automatic player on a busy field (the run starts at level 10),
// advanced by whole headless frames: game seconds per wall second, and the cost of a step.
void BM_HeadlessBattle(benchmark::State& state) {
  engine::TempFolder data("dartdojo-bench");
  engine::Engine engine(11);
  std::string error;
  if (!bench::StartBusyBattle(engine, data.path(), &error)) {
    state.SkipWithError(error.c_str());
    return;
  }

  const double gameStart = engine.clock().time();
  const uint64_t stepsStart = engine.clock().fixedStepCount();
  size_t activeSum = 0;
  int64_t samples = 0;
  int64_t frames = 0;
  for (auto _ : state) {
    engine.Frame(engine::Engine::kHeadlessFrame);
    // Sampled once a game second, so the count costs the measurement nothing.
    if (++frames % 60 == 0) {
      state.PauseTiming();
      activeSum += bench::ActiveObjects(engine.world());
      ++samples;
      state.ResumeTiming();
    }
  }
  const double gameSeconds = engine.clock().time() - gameStart;
  const double steps = static_cast<double>(engine.clock().fixedStepCount() - stepsStart);
  state.counters["game_seconds_per_second"] =
      benchmark::Counter(gameSeconds, benchmark::Counter::kIsRate);
  state.counters["seconds_per_fixed_step"] =
      benchmark::Counter(steps, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["active_objects"] = benchmark::Counter(
      samples ? static_cast<double>(activeSum) / static_cast<double>(samples) : 0.0);
  state.counters["level"] = game::GameData::Instance().当前关卡ID;
}
BENCHMARK(BM_HeadlessBattle)->Unit(benchmark::kMicrosecond)->MinTime(3.0);

}  // namespace
