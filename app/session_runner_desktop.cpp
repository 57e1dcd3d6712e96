/*
 * Steps the session until a status comes; a headless run skips the loop.
 */
#include "app/session_runner.h"

#include <optional>

namespace app {

int RunSession(std::unique_ptr<PlaySession> session) {
  std::optional<int> status = session->Begin();
  while (!status) status = session->Step();
  return session->End(*status);
}

}  // namespace app
