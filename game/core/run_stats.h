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
  // Coins taken from the store by purchases; left out of the state hash, which predates it.
  int64_t coins_spent = 0;
  int64_t ultimates_fired = 0;
  // Purchases and claims, counted once they are stored.
  int64_t ninja_levelups = 0;
  int64_t dart_levelups = 0;
  int64_t ultimate_upgrades = 0;
  int64_t skill_rerolls = 0;
  int64_t boss_rewards_claimed = 0;
  int64_t wheel_spins = 0;
  // Most objects alive in the world at the end of a frame.
  int64_t peak_objects = 0;

  // Adds one to a counter when the scene keeps stats.
  static void Count(int64_t RunStats::*counter);

  void LateUpdate() override;
};

}  // namespace game
