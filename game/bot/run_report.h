#pragma once

#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

namespace engine {
class Engine;
}

namespace game {

// What the runner knows that the game does not.
struct RunReportInput {
  uint64_t seed = 0;
  double wallSeconds = 0;
  // Most objects the runner saw alive between frames; merged with the game's own count.
  uint64_t peakObjects = 0;
};

// The summary of a headless run, in a fixed field order. Reads only: it draws nothing from the
// random source and writes nothing to the store.
nlohmann::ordered_json BuildRunReport(engine::Engine& engine, const RunReportInput& input);

// FNV-1a over the battle state: the battle's numbers, the stored progress, the live monsters
// (type, health, position to 1e-3), the run's counters (adverts shown, rewards granted, videos
// completed and analytics events among them) and the random source's next draw, taken from a
// copy. Two runs that played alike hash alike.
uint64_t StateHash(engine::Engine& engine);

// 16 lower-case hex digits.
std::string HashText(uint64_t hash);

}  // namespace game
