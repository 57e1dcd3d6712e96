#pragma once

#include <cstdint>

#include "game/core/mono_singleton.h"

namespace game {

// Counts what happened in a run, for the headless runner's report and the automatic player's
// tests. The places that count reach it through InstanceOrNull(), so a scene without it still
// plays.
class RunStats : public MonoSingleton<RunStats> {
 public:
  int64_t runs_started = 0;
  int64_t runs_failed = 0;
  int64_t levels_cleared = 0;
  int64_t bosses_cleared = 0;
  int64_t darts_thrown = 0;
  int64_t monsters_killed = 0;
  // Coins credited by coins that reached the money counter.
  int64_t coins_paid = 0;
  int64_t ultimates_fired = 0;
  // Most objects alive in the world at the end of a frame.
  int64_t peak_objects = 0;

  void LateUpdate() override;
};

}  // namespace game
