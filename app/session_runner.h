#pragma once

#include <memory>

#include "app/play_session.h"

namespace app {

// Plays the session to its end: a loop of frames on the desktop; in the browser, the browser's
// frame callback, after which main() returns at once while the session lives on.
int RunSession(std::unique_ptr<PlaySession> session);

}  // namespace app
