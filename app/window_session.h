#pragma once

#include <functional>
#include <memory>
#include <optional>

#include <nlohmann/json.hpp>

#include "app/run_setup.h"
#include "app/window_loop.h"

namespace engine {
class BakedArt;
class Renderer;
class SdlPlatform;
}  // namespace engine

namespace app {

// Everything a run in a window holds, on the heap, so that frames can come from a loop of ours
// or from the browser's callback after main() has returned: the player's settings, the window,
// the baked art, the renderer and the window's frame loop.
class WindowSession {
 public:
  // Loads the baked art and opens the window and the renderer; null after a message naming what
  // failed. `onDisplayLost` ends the run when the display goes away; it gives the exit code.
  static std::unique_ptr<WindowSession> Open(const RunSetup& setup,
                                             std::function<int()> onDisplayLost);
  ~WindowSession();
  WindowSession(const WindowSession&) = delete;
  WindowSession& operator=(const WindowSession&) = delete;

  WindowLoop& loop() { return *loop_; }

 private:
  explicit WindowSession(const RunSetup& setup);

  // The scene's options as heard: sounds made while the loading screen shows.
  RunSetup setup_;
  std::unique_ptr<engine::PlayerSettings> settings_;
  std::unique_ptr<engine::SdlPlatform> platform_;
  std::shared_ptr<engine::BakedArt> art_;
  std::unique_ptr<engine::Renderer> renderer_;
  std::unique_ptr<WindowLoop> loop_;
};

}  // namespace app
