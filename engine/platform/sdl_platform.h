#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <glm/vec2.hpp>

#include "engine/platform/letterbox.h"
#include "engine/platform/platform.h"
#include "engine/platform/sdl_input.h"

struct SDL_Window;

namespace engine {

// One resizable SDL2 window with a GL 3.3 core context (the page's canvas with WebGL 2 in the
// browser; depth and 8 stencil bits), mouse and touch as one pointer, the game area placed in
// the drawable (see Letterbox).
class SdlPlatform : public Platform {
 public:
  struct Settings {
    glm::ivec2 windowSize{540, 960};
    // Centred when none is given or the given one is on no display (a monitor since unplugged).
    std::optional<glm::ivec2> windowPosition;
    bool fullscreen = false;
    std::string title = "Dart Dojo";
    // A player who turns to another window pauses the game; a run driven by code plays on,
    // since without a window manager nothing may ever give the focus back.
    bool pauseWhenUnfocused = true;
    // Called when the display server goes away under the window; it ends the process with the
    // exit code it gives, nothing of SDL or GL being usable any more.
    std::function<int()> onDisplayLost;
  };

  // Null with the reason in *error when there is no display, or no window or context can be had.
  static std::unique_ptr<SdlPlatform> Open(const Settings& settings, std::string* error);
  ~SdlPlatform() override;
  SdlPlatform(const SdlPlatform&) = delete;
  SdlPlatform& operator=(const SdlPlatform&) = delete;

  Events PollEvents() override;
  void WaitForEvents(double maxSeconds) override;
  glm::ivec2 drawableSize() const override { return letterbox_.drawableSize(); }
  glm::ivec2 gameAreaOrigin() const override { return letterbox_.glAreaOrigin(); }
  glm::ivec2 gameAreaSize() const override { return letterbox_.areaSize(); }
  RectOffset safeInsets() const override;
  double Now() const override;
  void FinishDrawing() override;
  void Present() override;
  bool paused() const override;
  bool vsync() const override { return vsync_; }
  Placement placement() const override;
  // Asks for a new window size in points, as a player dragging its edge would; the game area
  // follows at the next PollEvents.
  void Resize(glm::ivec2 windowSize);

 private:
  struct WindowDeleter {
    void operator()(SDL_Window* window) const;
  };
  struct ContextDeleter {
    void operator()(void* context) const;
  };
  // SDL's video subsystem, shut down after the window and context have gone.
  struct VideoSubsystem {
    VideoSubsystem() = default;
    ~VideoSubsystem();
    VideoSubsystem(const VideoSubsystem&) = delete;
    VideoSubsystem& operator=(const VideoSubsystem&) = delete;
  };

  SdlPlatform() = default;
  bool OpenWindow(const Settings& settings, std::string* error);
  bool OpenContext(std::string* error);
  void UpdateLetterbox();
  void ToggleFullscreen();
  bool fullscreen() const;
  // Taken while windowed, so that leaving fullscreen, or the next start, finds it again.
  void NoteWindowedPlacement();
  void WaitOutFrameCap() const;
  static void DisplayLost();

  std::unique_ptr<VideoSubsystem> video_;
  std::unique_ptr<SDL_Window, WindowDeleter> window_;
  std::unique_ptr<void, ContextDeleter> context_;
  Letterbox letterbox_;
  SdlInput input_;
  bool vsync_ = false;
  bool pauseWhenUnfocused_ = true;
  double lastPresent_ = 0;
  Placement windowed_;
};

}  // namespace engine
