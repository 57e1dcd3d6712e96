// The window's frame: the busy battle drawn at 540x960 by the GL renderer under a private X
// display (Mesa's software rasteriser there), with the frame-time percentiles a player feels.
// Run alone: build/release/dartdojo_bench --benchmark_filter=BM_WindowFrame
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/busy_battle.h"
#include "engine/core/engine.h"
#include "engine/platform/sdl_platform.h"
#include "engine/render/baked_art.h"
#include "engine/render/gl/gl_renderer.h"
#include "engine/scene/world.h"
#include "engine/storage/player_prefs.h"
#include "engine/storage/temp_folder.h"
#include "game/bot/auto_player.h"
#include "game/core/game_manager.h"
#include "game/scenes/game_scene_builder.h"
#include "tests/support/virtual_display.h"

namespace {

namespace fs = std::filesystem;

double Percentile(std::vector<double> values, double fraction) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const size_t index = std::min(values.size() - 1, static_cast<size_t>(fraction * values.size()));
  return values[index];
}

// One iteration is one frame: the game's step, the draw and the wait for the rasteriser to
// finish it (not the wait for the display).
void BM_WindowFrame(benchmark::State& state) {
  testing_support::VirtualDisplay display;
  if (!display.ready()) {
    state.SkipWithError("Xvfb could not be started");
    return;
  }
  display.Use();
  setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
  if (!std::getenv("LP_NUM_THREADS")) setenv("LP_NUM_THREADS", "2", 1);
  std::string error;
  auto platform = engine::SdlPlatform::Open({}, &error);
  std::shared_ptr<const engine::BakedArt> art =
      platform ? engine::BakedArt::Load(fs::path(DARTDOJO_BENCH_BINARY_DIR) / "assets/art", &error)
               : nullptr;
  auto renderer = art ? engine::CreateGlRenderer(art, &error) : nullptr;
  if (!renderer) {
    state.SkipWithError(error.c_str());
    return;
  }

  engine::TempFolder data("dartdojo-bench");
  engine::Engine engine(11);
  engine.SetScreenSize(glm::vec2(platform->gameAreaSize()));
  if (!bench::StartBusyBattle(engine, data.path(), &error)) {
    state.SkipWithError(error.c_str());
    return;
  }

  std::vector<double> frameMs;
  double drawCalls = 0;
  size_t activeSum = 0;
  for (auto _ : state) {
    const auto started = std::chrono::steady_clock::now();
    platform->PollEvents();
    engine.Frame(engine::Engine::kHeadlessFrame);
    renderer->Render(engine, platform->drawableSize(), platform->gameAreaOrigin(),
                     platform->gameAreaSize());
    platform->FinishDrawing();
    frameMs.push_back(
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started)
            .count());
    drawCalls += renderer->stats().drawCalls;
    activeSum += bench::ActiveObjects(engine.world());
    state.PauseTiming();
    platform->Present();
    state.ResumeTiming();
  }
  const double frames = static_cast<double>(frameMs.size());
  state.counters["p50_ms"] = Percentile(frameMs, 0.50);
  state.counters["p95_ms"] = Percentile(frameMs, 0.95);
  state.counters["p99_ms"] = Percentile(frameMs, 0.99);
  state.counters["draw_calls"] = frames ? drawCalls / frames : 0;
  state.counters["active_objects"] = frames ? static_cast<double>(activeSum) / frames : 0;
}
BENCHMARK(BM_WindowFrame)->Unit(benchmark::kMillisecond)->Iterations(1200);

}  // namespace
