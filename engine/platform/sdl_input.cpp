#include "engine/platform/sdl_input.h"

#include <utility>

namespace engine {

void SdlInput::Handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      HandleMouseButton(event.button);
      break;
    case SDL_MOUSEMOTION:
      HandleMouseMotion(event.motion);
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
      HandleFinger(event.tfinger);
      break;
    case SDL_KEYDOWN:
      HandleKey(event.key);
      break;
    case SDL_WINDOWEVENT:
      HandleWindow(event.window);
      break;
    case SDL_QUIT:
      frame_.quit = true;
      break;
    default:
      break;
  }
}

// Ends the press with an Up at its last known position, since no event will bring a newer one.
// With nothing held it does nothing, so a minimise followed by a loss of focus gives a single Up.
void SdlInput::Release() {
  if (!held_) return;
  frame_.pointers.push_back({PointerEvent::Kind::Up, held_->position, 0});
  held_.reset();
}

SdlInput::Frame SdlInput::Take() {
  return std::exchange(frame_, Frame{});
}

// A touch reaches us as a finger only: mouse events SDL makes up from touches are dropped, even
// if the hints that stop them were ignored.
void SdlInput::HandleMouseButton(const SDL_MouseButtonEvent& button) {
  if (button.which == SDL_TOUCH_MOUSEID || button.button != SDL_BUTTON_LEFT) return;
  const glm::vec2 point{static_cast<float>(button.x), static_cast<float>(button.y)};
  if (button.type == SDL_MOUSEBUTTONDOWN) {
    if (TakeAsReturn()) return;
    if (!held_) Press(point, Held{.mouse = true});
  } else if (held_ && held_->mouse) {
    MoveHeld(point, PointerEvent::Kind::Up);
  }
}

void SdlInput::HandleMouseMotion(const SDL_MouseMotionEvent& motion) {
  if (motion.which == SDL_TOUCH_MOUSEID || !held_ || !held_->mouse) return;
  MoveHeld({static_cast<float>(motion.x), static_cast<float>(motion.y)}, PointerEvent::Kind::Move);
}

void SdlInput::HandleFinger(const SDL_TouchFingerEvent& finger) {
  if (finger.touchId == SDL_MOUSE_TOUCHID) return;
  const glm::vec2 point = FingerWindowPoint(finger);
  if (finger.type == SDL_FINGERDOWN) {
    if (TakeAsReturn()) return;
    if (!held_) Press(point, Held{.touch = finger.touchId, .finger = finger.fingerId});
    return;
  }
  if (!IsHeldFinger(finger)) return;
  MoveHeld(point, finger.type == SDL_FINGERUP ? PointerEvent::Kind::Up : PointerEvent::Kind::Move);
}

void SdlInput::HandleKey(const SDL_KeyboardEvent& key) {
  // A key kept down sends repeated key-down events, which would flip a toggle again and again.
  if (key.repeat) return;
  switch (key.keysym.sym) {
    case SDLK_F11:
      // The flag is set, not flipped: two presses before one Take count as one.
      frame_.toggleFullscreen = true;
      break;
    case SDLK_F3:
      frame_.toggleOverlay = true;
      break;
    case SDLK_m:
      frame_.toggleMusic = true;
      break;
    case SDLK_n:
      frame_.toggleEffects = true;
      break;
    case SDLK_q:
      if (key.keysym.mod & KMOD_CTRL) frame_.quit = true;
      break;
    default:
      break;
  }
}

void SdlInput::HandleWindow(const SDL_WindowEvent& window) {
  switch (window.event) {
    case SDL_WINDOWEVENT_CLOSE:
      frame_.quit = true;
      break;
    // A pointer held while the window goes away would otherwise stay down for good.
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_HIDDEN:
      Release();
      break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      focusSeen_ = true;
      focused_ = true;
      break;
    // Without a window manager the focus may never come back: the window shown again brings
    // the player back as well.
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_RESTORED:
      focused_ = true;
      break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
      focused_ = false;
      Release();
      break;
    case SDL_WINDOWEVENT_MOVED:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      frame_.windowChanged = true;
      break;
    default:
      break;
  }
}

// A press on a window that lost the focus is the player coming back: it ends the pause and
// reaches nothing beneath, as a first tap on a phone's app brought back does.
bool SdlInput::TakeAsReturn() {
  if (!focusLost()) return false;
  focused_ = true;
  return true;
}

// A press beside the game area (a landscape window's sides) is not the game's.
void SdlInput::Press(glm::vec2 windowPoint, Held held) {
  // Tested before any clamping. A press outside the area leaves held_ empty, so the moves and the
  // release that follow it are dropped as well.
  const glm::vec2 position = letterbox_.ToArea(windowPoint);
  if (!letterbox_.Contains(position)) return;
  held.position = position;
  held_ = held;
  frame_.pointers.push_back({PointerEvent::Kind::Down, position, 0});
}

// Needs held_ to be set, which the callers check. A drag that leaves the area goes on at its edge
// instead of ending, and an Up frees the pointer for the next press.
void SdlInput::MoveHeld(glm::vec2 windowPoint, PointerEvent::Kind kind) {
  held_->position = letterbox_.ClampToArea(letterbox_.ToArea(windowPoint));
  frame_.pointers.push_back({kind, held_->position, 0});
  if (kind == PointerEvent::Kind::Up) held_.reset();
}

bool SdlInput::IsHeldFinger(const SDL_TouchFingerEvent& finger) const {
  // A mouse press leaves both ids at 0, so the mouse flag is checked before they are compared.
  return held_ && !held_->mouse && held_->touch == finger.touchId &&
         held_->finger == finger.fingerId;
}

// Fingers come normalised to the window (0..1).
glm::vec2 SdlInput::FingerWindowPoint(const SDL_TouchFingerEvent& finger) const {
  // Scaled to the same units as mouse positions: x = 0.5 in a window 540 wide gives 270.
  return glm::vec2(finger.x, finger.y) * glm::vec2(letterbox_.windowSize());
}

}  // namespace engine
