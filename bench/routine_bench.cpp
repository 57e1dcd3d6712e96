/*
 * Measures what the scheduler spends waking suspended coroutines: one object owns them all, and
 * each timed iteration resumes the whole set through ResumeFixedStep without running a full engine
 * frame.
 */
#include <benchmark/benchmark.h>

#include "engine/core/engine.h"
#include "engine/scene/world.h"
#include "engine/time/routine.h"
#include "engine/time/scheduler.h"

namespace {

class Host : public engine::Component {};

// The coroutine keeps the reference, not a copy, so the counter must outlive every resume.
engine::Routine StepForever(int& counter) {
  for (;;) {
    co_await engine::NextFixedStep();
    ++counter;
  }
}

// Resuming 10,000 routines that each wait for a fixed step; reported per resume.
void BM_RoutineResumeFixedStep(benchmark::State& state) {
  engine::Engine engine;
  auto& host = engine.world().CreateObject("host").AddComponent<Host>();
  int counter = 0;
  constexpr int kRoutines = 10000;
  for (int i = 0; i < kRoutines; ++i) host.StartRoutine(StepForever(counter));
  for (auto _ : state) engine.scheduler().ResumeFixedStep();
  benchmark::DoNotOptimize(counter);
  state.SetItemsProcessed(state.iterations() * kRoutines);
  // Inverting the rate gives elapsed seconds divided by resumes, a time instead of a throughput.
  state.counters["ns_per_resume"] = benchmark::Counter(
      static_cast<double>(state.iterations()) * kRoutines,
      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_RoutineResumeFixedStep)->Unit(benchmark::kMicrosecond);

}  // namespace
