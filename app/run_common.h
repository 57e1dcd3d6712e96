#pragma once

#include <cstddef>
#include <string>

#include <nlohmann/json.hpp>

#include "app/run_setup.h"

namespace app {

// The automatic player, or the replay of a session, joins once the game scene is in: it
// stands last in the frame's order, where a replay puts its inputs back.
void AddPlayer(const RunSetup& setup);

// Whether --seconds N game seconds have passed; a real-time guard ends a run held at time
// scale 0. `realSeconds` is the real time the run has taken: the engine's unscaled clock
// headless, the wall clock in a window, so that a window held paused in the background also
// ends.
bool GameSecondsReached(engine::Engine& engine, double seconds, double realSeconds);

// A record without an end line (its session was stopped) replays up to where it stops: past its
// last line's frame nothing more was played. So does one that times its frames (made in a
// window, perhaps played until the window closed): its last frame is the session's.
bool ReplayRanOut(const RunSetup& setup);

// The run's report: the game's fields, then `extra` ones.
nlohmann::ordered_json BuildReport(
    const RunSetup& setup, double wallSeconds, size_t peakObjects,
    const nlohmann::ordered_json& extra = nlohmann::ordered_json::object());
// Writes the report to the --report file or "-" for stdout. False, with a message naming the
// file, when it cannot be written; the run then fails.
[[nodiscard]] bool WriteReport(const RunSetup& setup, const nlohmann::ordered_json& report);

}  // namespace app
