#pragma once

#include <cstdint>
#include <map>

#include <nlohmann/json.hpp>

namespace engine {
class Engine;
}

namespace game {

// The balance lab's view of a run. Watched after every frame, it tallies per level the game
// seconds spent there and the levels cleared and failed there; a sample says where the player
// stands (level, checkpoint, coins, upgrades owned), what the session has done so far (coins
// earned and spent, purchases, fails, videos, ultimates) and the per-level tally since the last
// sample, with the state hash, so a lab run can be checked against a plain headless one.
// Reads only, as the run report does: nothing is drawn from the random source or stored.
class LabSampler {
 public:
  void Watch(engine::Engine& engine);
  // One sample; the per-level tally starts again.
  nlohmann::ordered_json Take(engine::Engine& engine);

 private:
  struct LevelTally {
    double seconds = 0;
    int64_t cleared = 0;
    int64_t failed = 0;
  };

  std::map<int, LevelTally> levels_;
  // The level in play at the last look, and the counters then: a clear or a fail is the
  // level's that was in play before it.
  int level_ = 0;
  double time_ = 0;
  int64_t cleared_ = 0;
  int64_t failed_ = 0;
};

}  // namespace game
