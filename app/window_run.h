#pragma once

#include "app/run_setup.h"

namespace app {

// The game in a window: loads the baked art, opens the window and the renderer, then plays
// frames on the wall clock until the window closes, Ctrl+Q, or --seconds game seconds. A
// replay plays frames of exactly 1/60 s, as headless, so it ends in the same state. The exit
// code.
int RunWindow(const RunSetup& setup);

}  // namespace app
