#include <csignal>
#include <cstdlib>
#include <string_view>

#include <SDL2/SDL.h>
#include <dlfcn.h>
#include <link.h>

#include "engine/platform/sdl_gl_target.h"
#include "engine/render/gl/gl_api.h"

// The leak checker's switches, present only in sanitizer builds.
extern "C" {
void __lsan_disable() __attribute__((weak));
void __lsan_enable() __attribute__((weak));
}

namespace engine {
namespace {

// SDL's D-Bus link keeps a buffer for the life of the process; what is allocated while the
// video system starts is SDL's, not ours, and the leak checker is told so.
class SdlStartAllocations {
 public:
  SdlStartAllocations() {
    if (__lsan_disable) __lsan_disable();
  }
  ~SdlStartAllocations() {
    if (__lsan_enable) __lsan_enable();
  }
  SdlStartAllocations(const SdlStartAllocations&) = delete;
  SdlStartAllocations& operator=(const SdlStartAllocations&) = delete;
};

bool HasEnv(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0';
}

// The GL driver keeps a few allocations for good. Unloaded when the display closes at exit, it
// takes the references to them along, and the leak checker then blames them on us, unable even
// to name their module: pinned, it stays until the process ends.
void PinGlDriver() {
  dl_iterate_phdr(
      [](dl_phdr_info* info, size_t, void*) {
        const std::string_view name = info->dlpi_name ? info->dlpi_name : "";
        if (name.find("/dri/") != std::string_view::npos ||
            name.find("libgallium") != std::string_view::npos) {
          dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
        }
        return 0;
      },
      nullptr);
}

// Set from a signal handler, read by the frame loop: the one form of state a handler may touch.
volatile std::sig_atomic_t caughtStopSignal = 0;

void NoteStopSignal(int signal) {
  caughtStopSignal = signal;
}

// Xlib's handler for a lost server is process-wide and takes no context.
void (*displayLost)() = nullptr;

int OnDisplayLost(void*) {
  if (displayLost) displayLost();
  return 0;
}

}  // namespace

const char* SdlGlTarget::ContextName() {
  return "GL 3.3 core";
}

// A driver chosen by hand (kmsdrm, offscreen) needs no display server.
bool SdlGlTarget::DisplayReachable(std::string* error) {
  if (HasEnv("DISPLAY") || HasEnv("WAYLAND_DISPLAY") || HasEnv("SDL_VIDEODRIVER")) return true;
  *error = "no display (neither DISPLAY nor WAYLAND_DISPLAY is set)";
  return false;
}

int SdlGlTarget::InitVideo() {
  // With no session bus to join, SDL's D-Bus library forks a helper to start one. A fork while
  // the art decodes on another thread can leave the child stuck on a lock that thread held, and
  // SDL then waits for the child for good; a game has no bus to start, so it joins one or none.
  if (!HasEnv("DBUS_SESSION_BUS_ADDRESS")) setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 0);
  const SdlStartAllocations sdlStartAllocations;
  // A stop signal is the frame loop's to answer (a run cut short says so); SDL's own handler
  // would make it a quit like closing the window.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  // Given a display it cannot open, SDL would fall back to its offscreen driver, which draws
  // into memory: the game would play unseen and, without --seconds, never end. Only drivers
  // that show a window are tried, unless one was chosen by name.
  if (!HasEnv("SDL_VIDEODRIVER")) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, HasEnv("WAYLAND_DISPLAY") ? "wayland,x11" : "x11");
  }
  return SDL_InitSubSystem(SDL_INIT_VIDEO);
}

// SDL loads Xlib itself, so the handler is set through the library it loaded; a Wayland session
// has none to set.
void SdlGlTarget::WatchDisplay(void (*lost)()) {
  using IoErrorHandler = int (*)(void*);
  using SetIoErrorHandler = IoErrorHandler (*)(IoErrorHandler);
  void* xlib = dlopen("libX11.so.6", RTLD_NOW | RTLD_NOLOAD);
  if (!xlib) return;
  const auto set = reinterpret_cast<SetIoErrorHandler>(dlsym(xlib, "XSetIOErrorHandler"));
  if (set) {
    displayLost = lost;
    set(OnDisplayLost);
  }
  dlclose(xlib);
}

void SdlGlTarget::CatchStopSignals() {
  caughtStopSignal = 0;
  std::signal(SIGINT, NoteStopSignal);
  std::signal(SIGTERM, NoteStopSignal);
}

void SdlGlTarget::ReleaseStopSignals() {
  std::signal(SIGINT, SIG_DFL);
  std::signal(SIGTERM, SIG_DFL);
}

int SdlGlTarget::TakeStopSignal() {
  const int signal = caughtStopSignal;
  caughtStopSignal = 0;
  return signal;
}

void SdlGlTarget::RequestContext() {
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
}

bool SdlGlTarget::CheckContext(std::string* error) {
  if (GlVersion() < 33) {
    *error = "the GL context is older than 3.3";
    return false;
  }
  PinGlDriver();
  return true;
}

bool SdlGlTarget::StartVsync() {
  return SDL_GL_SetSwapInterval(1) == 0;
}

bool SdlGlTarget::pacedOutside() {
  return false;
}

void SdlGlTarget::WaitForEvents(double maxSeconds) {
  SDL_WaitEventTimeout(nullptr, static_cast<int>(maxSeconds * 1000));
}

}  // namespace engine

namespace engine {

// A desktop window has no notch.
RectOffset SdlGlTarget::SafeInsets() {
  return {};
}

}  // namespace engine
