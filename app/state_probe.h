#pragma once

#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

namespace engine {
class Engine;
}

namespace app {

// The page a player would say is up: "loading", "title", "battle", or the open page ("wheel",
// "levelEnd", "ninja", "dart", "ultimates", "reroll", "skillBook"); "none" between them.
std::string ShownPage(engine::Engine& engine);

// The game's state for a test that drives the browser: the scene, the page, the level, the
// coins, this run's darts and monsters, and the run's report once it has ended (else null).
// Reads only.
nlohmann::ordered_json StateProbe(engine::Engine& engine, uint64_t seed,
                                  const nlohmann::ordered_json* report);

}  // namespace app
