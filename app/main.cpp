// Dart Dojo: the command line, the progress store, then the game headless or in a window.
#include <chrono>
#include <memory>

#include "app/play_session.h"
#include "app/session_runner.h"

int main(int argc, char** argv) {
  const auto processStart = std::chrono::steady_clock::now();
  int exitCode = 0;
  std::unique_ptr<app::PlaySession> session =
      app::PlaySession::Create(argc, argv, processStart, &exitCode);
  if (!session) return exitCode;
  return app::RunSession(std::move(session));
}
