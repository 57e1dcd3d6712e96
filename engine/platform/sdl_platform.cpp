/*
 * Owns one SDL window and its GL context and serves the frame loop with them: opening, polling,
 * pausing, presenting and remembering where the window stood. Open brings up the video subsystem,
 * then the window, then the context, and gives null with a reason when a step fails. PollEvents
 * refreshes the letterbox, feeds the queued SDL events to the input object and turns the frame it
 * collected into the loop's events. Present swaps the buffers and stamps the time from which the
 * next frame's wait is measured.
 */
#include "engine/platform/sdl_platform.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <thread>

#include <unistd.h>

#include <SDL2/SDL.h>

#include "engine/platform/sdl_gl_target.h"
#include "engine/render/gl/gl_api.h"

namespace engine {
namespace {

// Without vsync the loop would spin as fast as the machine goes; a driver that accepts vsync
// and ignores it is held to a rate no display reaches.
constexpr double kCappedFrame = 1.0 / 60.0;
constexpr double kFastestVsyncFrame = 1.0 / 250.0;

// SDL reads these when the window and context are made, so OpenWindow calls this before
// SDL_CreateWindow. The sizes are requests, not promises, which is why OpenContext reads the
// stencil depth back.
void RequestContext() {
  SdlGlTarget::RequestContext();
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
}

// Enough of the title bar on some display that the player can take hold of the window.
bool OnSomeDisplay(glm::ivec2 position, glm::ivec2 size) {
  constexpr int kGrip = 48;
  // Example: a 540 wide window at x = -500 has a grip from -500 to -452, so with displays starting
  // at x = 0 it counts as out of reach, although its rightmost 40 columns would show.
  const SDL_Rect grip{position.x, position.y, std::min(size.x, kGrip), kGrip};
  for (int display = 0; display < SDL_GetNumVideoDisplays(); ++display) {
    SDL_Rect bounds;
    if (SDL_GetDisplayBounds(display, &bounds) == 0 && SDL_HasIntersection(&grip, &bounds)) {
      return true;
    }
  }
  return false;
}

// Reached from Xlib's process-wide handler, which carries no context; set while a window is open.
std::function<int()>& DisplayLostHandler() {
  static std::function<int()> handler;
  return handler;
}

}  // namespace

void SdlPlatform::DisplayLost() {
  const std::function<int()>& handler = DisplayLostHandler();
  // _exit skips atexit handlers and static destructors, which could otherwise call into SDL or GL
  // with the display gone. Without a handler the exit code is 1.
  _exit(handler ? handler() : 1);
}

void SdlPlatform::WindowDeleter::operator()(SDL_Window* window) const {
  SDL_DestroyWindow(window);
}

void SdlPlatform::ContextDeleter::operator()(void* context) const {
  SDL_GL_DeleteContext(context);
}

SdlPlatform::VideoSubsystem::~VideoSubsystem() {
  DisplayLostHandler() = nullptr;
  SdlGlTarget::ReleaseStopSignals();
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  SDL_Quit();
}

std::unique_ptr<SdlPlatform> SdlPlatform::Open(const Settings& settings, std::string* error) {
  if (!SdlGlTarget::DisplayReachable(error)) return nullptr;
  // One press, one pointer event: SDL must not mirror touches as mouse clicks or back.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  if (SdlGlTarget::InitVideo() != 0) {
    const char* display = std::getenv("DISPLAY");
    *error = std::string("no window can be shown on a screen: cannot open the display") +
             (display ? std::string(" ") + display : std::string()) + " (" + SDL_GetError() + ")";
    return nullptr;
  }
  // video_ is made only once InitVideo has succeeded, so its destructor pairs with a start that
  // really happened. From here on an early return destroys `platform` and with it whatever was
  // opened.
  std::unique_ptr<SdlPlatform> platform(new SdlPlatform());
  platform->video_ = std::make_unique<VideoSubsystem>();
  SdlGlTarget::CatchStopSignals();
  if (!platform->OpenWindow(settings, error) || !platform->OpenContext(error)) return nullptr;
  platform->pauseWhenUnfocused_ = settings.pauseWhenUnfocused;
  // Set once SDL has set its own, which would otherwise replace it.
  DisplayLostHandler() = settings.onDisplayLost;
  SdlGlTarget::WatchDisplay(&SdlPlatform::DisplayLost);
  platform->UpdateLetterbox();
  platform->lastPresent_ = platform->Now();
  return platform;
}

// Members go in reverse order of declaration: context_, then window_, then video_. Reordering
// those fields in the header would change the tear-down.
SdlPlatform::~SdlPlatform() = default;

bool SdlPlatform::OpenWindow(const Settings& settings, std::string* error) {
  RequestContext();
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (settings.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  glm::ivec2 position{SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED};
  if (settings.windowPosition && OnSomeDisplay(*settings.windowPosition, settings.windowSize)) {
    position = *settings.windowPosition;
  }
  window_.reset(SDL_CreateWindow(settings.title.c_str(), position.x, position.y,
                                 settings.windowSize.x, settings.windowSize.y, flags));
  if (!window_) {
    *error = std::string("cannot open a window: ") + SDL_GetError();
    return false;
  }
  // Stored first because NoteWindowedPlacement leaves windowed_ alone when the window opens
  // fullscreen; the wanted size is then still on record.
  windowed_.size = settings.windowSize;
  NoteWindowedPlacement();
  return true;
}

bool SdlPlatform::OpenContext(std::string* error) {
  context_.reset(SDL_GL_CreateContext(window_.get()));
  if (!context_) {
    *error =
        std::string("cannot make a ") + SdlGlTarget::ContextName() + " context: " + SDL_GetError();
    return false;
  }
  if (!SdlGlTarget::CheckContext(error)) return false;
  int stencilBits = 0;
  SDL_GL_GetAttribute(SDL_GL_STENCIL_SIZE, &stencilBits);
  if (stencilBits < 8) {
    *error = "the GL context has no 8-bit stencil buffer";
    return false;
  }
  vsync_ = SdlGlTarget::StartVsync();
  return true;
}

void SdlPlatform::UpdateLetterbox() {
  glm::ivec2 window{0};
  glm::ivec2 drawable{0};
  SDL_GetWindowSize(window_.get(), &window.x, &window.y);
  SDL_GL_GetDrawableSize(window_.get(), &drawable.x, &drawable.y);
  letterbox_ = Letterbox(window, drawable);
  input_.SetLetterbox(letterbox_);
}

void SdlPlatform::Resize(glm::ivec2 windowSize) {
  SDL_SetWindowSize(window_.get(), windowSize.x, windowSize.y);
  UpdateLetterbox();
}

RectOffset SdlPlatform::safeInsets() const {
  return letterbox_.AreaInsets(SdlGlTarget::SafeInsets());
}

Platform::Events SdlPlatform::PollEvents() {
  // Pumped first, so that the mapping and the drawable are the window's as it is now.
  SDL_PumpEvents();
  UpdateLetterbox();
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    // SDL_PollEvent can pump again and bring in a resize during this loop; refreshing here lets
    // the events behind it be mapped with the new size.
    if (event.type == SDL_WINDOWEVENT) UpdateLetterbox();
    input_.Handle(event);
  }
  SdlInput::Frame frame = input_.Take();
  // When this has just gone fullscreen, the note on the next line returns early, so the windowed
  // placement that ToggleFullscreen saved before the switch is not overwritten.
  if (frame.toggleFullscreen) ToggleFullscreen();
  if (frame.windowChanged) NoteWindowedPlacement();
  Events events;
  events.pointers = std::move(frame.pointers);
  events.quitRequested = frame.quit;
  events.stopSignal = SdlGlTarget::TakeStopSignal();
  events.overlayToggled = frame.toggleOverlay;
  events.musicToggled = frame.toggleMusic;
  events.effectsToggled = frame.toggleEffects;
  events.placementChanged = frame.windowChanged || frame.toggleFullscreen;
  return events;
}

void SdlPlatform::WaitForEvents(double maxSeconds) {
  SdlGlTarget::WaitForEvents(maxSeconds);
}

double SdlPlatform::Now() const {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void SdlPlatform::FinishDrawing() {
  glFinish();
}

void SdlPlatform::Present() {
  if (!SdlGlTarget::pacedOutside()) WaitOutFrameCap();
  SDL_GL_SwapWindow(window_.get());
  lastPresent_ = Now();
}

// As a phone pauses an app sent to the background, the game holds while the player is in
// another window.
bool SdlPlatform::paused() const {
  // A minimised or hidden window pauses even when pauseWhenUnfocused_ is off; lost focus counts
  // only when it is on.
  const bool away =
      (SDL_GetWindowFlags(window_.get()) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) != 0;
  return away || (pauseWhenUnfocused_ && input_.focusLost());
}

SdlPlatform::Placement SdlPlatform::placement() const {
  Placement placement = windowed_;
  placement.fullscreen = fullscreen();
  return placement;
}

bool SdlPlatform::fullscreen() const {
  return (SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_FULLSCREEN) != 0;
}

void SdlPlatform::NoteWindowedPlacement() {
  const Uint32 flags = SDL_GetWindowFlags(window_.get());
  // The size of a fullscreen or maximised window is not the one to go back to, so the last plain
  // windowed values are kept.
  if ((flags & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MINIMIZED | SDL_WINDOW_MAXIMIZED)) != 0) return;
  glm::ivec2 position;
  SDL_GetWindowPosition(window_.get(), &position.x, &position.y);
  windowed_.position = position;
  SDL_GetWindowSize(window_.get(), &windowed_.size.x, &windowed_.size.y);
}

void SdlPlatform::ToggleFullscreen() {
  const bool leaving = fullscreen();
  if (!leaving) NoteWindowedPlacement();
  SDL_SetWindowFullscreen(window_.get(), leaving ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  UpdateLetterbox();
}

void SdlPlatform::WaitOutFrameCap() const {
  // Example without vsync: a frame ready 5 ms after the last swap sleeps about 11.7 ms, to reach
  // 16.7. With vsync the floor is 4 ms, so the same frame does not sleep here and the swap sets
  // the pace.
  const double due = lastPresent_ + (vsync_ ? kFastestVsyncFrame : kCappedFrame);
  const double wait = due - Now();
  if (wait > 0) std::this_thread::sleep_for(std::chrono::duration<double>(wait));
}

}  // namespace engine
