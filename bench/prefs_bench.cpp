#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/storage/player_prefs.h"

namespace {

// A file store in its own temporary folder, removed afterwards.
class TempStore {
 public:
  TempStore()
      : folder_(std::filesystem::temp_directory_path() /
                ("dartdojo-prefs-bench-" + std::to_string(getpid()))),
        prefs_(engine::PlayerPrefs::Open(folder_ / "prefs.db")) {}
  ~TempStore() {
    prefs_.reset();
    std::filesystem::remove_all(folder_);
  }
  engine::PlayerPrefs& prefs() { return *prefs_; }

 private:
  std::filesystem::path folder_;
  std::unique_ptr<engine::PlayerPrefs> prefs_;
};

// A frame that writes one value, and what the game never does: wait until it is on disk (the
// commit and its sync on the writer's thread).
void BM_PrefsSetIntDurable(benchmark::State& state) {
  TempStore store;
  int32_t value = 0;
  for (auto _ : state) {
    store.prefs().SetInt("coins", ++value);
    store.prefs().AwaitDurable(store.prefs().EndFrame());
  }
  benchmark::DoNotOptimize(value);
}
BENCHMARK(BM_PrefsSetIntDurable)->Unit(benchmark::kMicrosecond);

// What a frame that lands a coin costs the main thread: the write and the hand-over.
void BM_PrefsSetIntThenEndFrame(benchmark::State& state) {
  TempStore store;
  int32_t value = 0;
  for (auto _ : state) {
    store.prefs().SetInt("coins", ++value);
    store.prefs().EndFrame();
  }
  benchmark::DoNotOptimize(value);
}
BENCHMARK(BM_PrefsSetIntThenEndFrame);

// Four writes of one purchase share a single commit.
void BM_PrefsTransactionOfFourSetInts(benchmark::State& state) {
  TempStore store;
  int32_t value = 0;
  for (auto _ : state) {
    {
      engine::PrefsTransaction purchase(store.prefs());
      for (const char* key : {"coins", "darts", "level", "skin"}) {
        store.prefs().SetInt(key, ++value);
      }
      purchase.Commit();
    }
    store.prefs().AwaitDurable(store.prefs().EndFrame());
  }
}
BENCHMARK(BM_PrefsTransactionOfFourSetInts)->Unit(benchmark::kMicrosecond);

// A read among 200 keys, as the game reads its progress.
void BM_PrefsGetInt(benchmark::State& state) {
  TempStore store;
  {
    engine::PrefsTransaction fill(store.prefs());
    for (int i = 0; i < 200; ++i) store.prefs().SetInt("key" + std::to_string(i), i);
    fill.Commit();
  }
  int64_t sum = 0;
  for (auto _ : state) sum += store.prefs().GetInt("key137");
  benchmark::DoNotOptimize(sum);
}
BENCHMARK(BM_PrefsGetInt);

}  // namespace
