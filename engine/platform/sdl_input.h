#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include <SDL2/SDL_events.h>

#include "engine/platform/letterbox.h"
#include "engine/platform/pointer_event.h"

namespace engine {

// Turns SDL's mouse, touch and key events into what the frame loop wants: one pointer in
// game-area pixels and a few commands. Holds no window, so tests feed it synthetic events.
class SdlInput {
 public:
  // What the events since the last Take() asked for.
  struct Frame {
    std::vector<PointerEvent> pointers;
    bool quit = false;
    bool toggleOverlay = false;
    bool toggleFullscreen = false;
    bool toggleMusic = false;
    bool toggleEffects = false;
    bool windowChanged = false;
  };

  // The window's current mapping; set it before the events of a poll.
  void SetLetterbox(const Letterbox& letterbox) { letterbox_ = letterbox; }
  void Handle(const SDL_Event& event);
  // Lifts a held pointer (the window went away under it).
  void Release();
  Frame Take();
  // The window had the keyboard's focus and lost it, and the player has not come back since
  // (a press in it, or the window shown again). A window that was never given focus (a display
  // without a window manager) is not counted as having lost it.
  bool focusLost() const { return focusSeen_ && !focused_; }

 private:
  // The one pointer the game sees: the mouse or the first finger down, until it lifts.
  struct Held {
    bool mouse = false;
    SDL_TouchID touch = 0;
    SDL_FingerID finger = 0;
    glm::vec2 position{0};
  };

  void HandleMouseButton(const SDL_MouseButtonEvent& button);
  void HandleMouseMotion(const SDL_MouseMotionEvent& motion);
  void HandleFinger(const SDL_TouchFingerEvent& finger);
  void HandleKey(const SDL_KeyboardEvent& key);
  void HandleWindow(const SDL_WindowEvent& window);
  bool TakeAsReturn();
  void Press(glm::vec2 windowPoint, Held held);
  void MoveHeld(glm::vec2 windowPoint, PointerEvent::Kind kind);
  bool IsHeldFinger(const SDL_TouchFingerEvent& finger) const;
  glm::vec2 FingerWindowPoint(const SDL_TouchFingerEvent& finger) const;

  Letterbox letterbox_;
  std::optional<Held> held_;
  Frame frame_;
  bool focusSeen_ = false;
  bool focused_ = false;
};

}  // namespace engine
