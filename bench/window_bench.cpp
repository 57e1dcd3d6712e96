// The window's frame: the busy battle drawn at 540x960 (and at a tall phone's 1080x2400) by the
// GL renderer under a private X display (Mesa's software rasteriser there), with the frame-time
// percentiles a player feels.
// Run alone: build/release/dartdojo_bench --benchmark_filter=BM_WindowFrame
// BM_WindowFrame keeps the progress in memory; BM_WindowFrameSaving saves it to a file, as the
// game does, later in the battle where coins land a few times a second, so a frame that saves
// shows in the percentiles; step_* and save_step_* time the game's step alone, where a save's
// cost falls, apart from the drawing's noise.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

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

// Whole frames, and the game's step alone (where a save's cost would fall), in milliseconds.
struct FrameTimes {
  std::vector<double> all;
  std::vector<double> steps;
  // The frames in which the coins changed, each of which saved them.
  std::vector<double> saving;
  std::vector<double> savingSteps;
};

double MillisecondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
      .count();
}

// The whole process's, the rasteriser's threads included: on a busy machine it moves far less
// than the wall-clock time does, so it shows what a change saved.
double ProcessCpuMilliseconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  const auto ms = [](const timeval& t) { return t.tv_sec * 1e3 + t.tv_usec / 1e3; };
  return ms(usage.ru_utime) + ms(usage.ru_stime);
}

// One iteration is one frame: the game's step, the draw and the wait for the rasteriser to
// finish it (not the wait for the display).
void MeasureWindowFrames(benchmark::State& state, bool saving, int level = 10,
                         glm::ivec2 window = {540, 960}) {
  testing_support::VirtualDisplay display;
  if (!display.ready()) {
    state.SkipWithError("Xvfb could not be started");
    return;
  }
  display.Use();
  setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
  if (!std::getenv("LP_NUM_THREADS")) setenv("LP_NUM_THREADS", "2", 1);
  std::string error;
  engine::SdlPlatform::Settings settings;
  settings.windowSize = window;
  auto platform = engine::SdlPlatform::Open(settings, &error);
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
  if (saving) {
    auto prefs = engine::PlayerPrefs::Open(data / "prefs.sqlite");
    if (!prefs) {
      state.SkipWithError("the progress store cannot be opened");
      return;
    }
    engine.SetPrefs(std::move(prefs));
  }
  engine.SetScreenSize(glm::vec2(platform->gameAreaSize()));
  if (!bench::StartBusyBattle(engine, data.path(), &error, level)) {
    state.SkipWithError(error.c_str());
    return;
  }
  // The first minutes are slow to pay; two minutes in, coins land on about 2 % of the frames.
  if (saving) engine.Advance(100);

  FrameTimes times;
  int money = engine.prefs().GetInt("money");
  double drawCalls = 0;
  double triangles = 0;
  double handovers = 0;
  size_t activeSum = 0;
  const double cpuBefore = ProcessCpuMilliseconds();
  for (auto _ : state) {
    const auto started = std::chrono::steady_clock::now();
    platform->PollEvents();
    const auto stepStarted = std::chrono::steady_clock::now();
    engine.Frame(engine::Engine::kHeadlessFrame);
    const double stepMs = MillisecondsSince(stepStarted);
    renderer->Render(engine, platform->drawableSize(), platform->gameAreaOrigin(),
                     platform->gameAreaSize());
    platform->FinishDrawing();
    const double ms = MillisecondsSince(started);
    times.all.push_back(ms);
    times.steps.push_back(stepMs);
    if (const int now = engine.prefs().GetInt("money"); now != money) {
      money = now;
      times.saving.push_back(ms);
      times.savingSteps.push_back(stepMs);
    }
    drawCalls += renderer->stats().drawCalls;
    handovers += renderer->stats().handovers;
    triangles += renderer->stats().triangles;
    activeSum += bench::ActiveObjects(engine.world());
    state.PauseTiming();
    platform->Present();
    state.ResumeTiming();
  }
  const double frames = static_cast<double>(times.all.size());
  state.counters["cpu_ms"] = frames ? (ProcessCpuMilliseconds() - cpuBefore) / frames : 0;
  state.counters["p50_ms"] = Percentile(times.all, 0.50);
  state.counters["p95_ms"] = Percentile(times.all, 0.95);
  state.counters["p99_ms"] = Percentile(times.all, 0.99);
  state.counters["draw_calls"] = frames ? drawCalls / frames : 0;
  state.counters["triangles"] = frames ? triangles / frames : 0;
  state.counters["handovers"] = frames ? handovers / frames : 0;
  state.counters["active_objects"] = frames ? static_cast<double>(activeSum) / frames : 0;
  if (saving) {
    state.counters["step_p50_ms"] = Percentile(times.steps, 0.50);
    state.counters["step_p99_ms"] = Percentile(times.steps, 0.99);
    state.counters["save_frames"] = static_cast<double>(times.saving.size());
    state.counters["save_frame_p50_ms"] = Percentile(times.saving, 0.50);
    state.counters["save_frame_max_ms"] = Percentile(times.saving, 1.0);
    state.counters["save_step_p50_ms"] = Percentile(times.savingSteps, 0.50);
    state.counters["save_step_max_ms"] = Percentile(times.savingSteps, 1.0);
  }
}

// The argument is the level the run starts at.
void BM_WindowFrame(benchmark::State& state) {
  MeasureWindowFrames(state, false, static_cast<int>(state.range(0)));
}
BENCHMARK(BM_WindowFrame)->Arg(10)->Arg(25)->Unit(benchmark::kMillisecond)->Iterations(1200);

// A modern phone's screen (20:9 at full density): the field and the HUD fill all of it.
void BM_WindowFrame1080x2400(benchmark::State& state) {
  MeasureWindowFrames(state, false, static_cast<int>(state.range(0)), {1080, 2400});
}
BENCHMARK(BM_WindowFrame1080x2400)->Arg(10)->Unit(benchmark::kMillisecond)->Iterations(600);

void BM_WindowFrameSaving(benchmark::State& state) {
  MeasureWindowFrames(state, true);
}
BENCHMARK(BM_WindowFrameSaving)->Unit(benchmark::kMillisecond)->Iterations(3600);

}  // namespace
