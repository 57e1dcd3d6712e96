#pragma once

#include "app/run_setup.h"

namespace app {

// Frames of 1/60 s as fast as the machine allows, for --seconds game seconds; without a player
// the run stays on the title screen. The preparation of the game scene is waited for at the
// step it begins, so the same seed and input give the same run. The exit code.
int RunHeadless(const RunSetup& setup);

}  // namespace app
