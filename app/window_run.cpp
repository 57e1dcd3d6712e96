/*
 * Turns a run's setup into an exit code, 1 when no session opens.
 */
#include "app/window_run.h"

#include <memory>

#include "app/window_session.h"

namespace app {

int RunWindow(const RunSetup& setup) {
  const std::unique_ptr<WindowSession> session = WindowSession::Open(setup);
  if (!session) return 1;
  return session->loop().Run();
}

}  // namespace app
