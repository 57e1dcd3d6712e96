#pragma once

#include <string>

#include "engine/ui/rect_offset.h"

namespace engine {

// What SdlPlatform does differently where it runs: the desktop (a display server, GL 3.3 core
// through epoxy, frames capped by sleeping) or the browser (a canvas, WebGL 2, frames paced by
// the browser's animation frame, which no call may hold up). One source file for each.
class SdlGlTarget {
 public:
  // The context asked for, as messages name it.
  static const char* ContextName();
  // False with the reason in *error when no display can be had.
  static bool DisplayReachable(std::string* error);
  // SDL_InitSubSystem(SDL_INIT_VIDEO) as this target needs it; 0 on success.
  static int InitVideo();
  // From now on, a display server that goes away calls `lost`, which must end the process:
  // returning would let Xlib end it with its own line.
  static void WatchDisplay(void (*lost)());
  // SIGINT and SIGTERM are kept for the frame loop instead of becoming a plain quit.
  static void CatchStopSignals();
  static void ReleaseStopSignals();
  // The stop signal caught since the last call, or 0.
  static int TakeStopSignal();
  // The SDL_GL attributes of the context, set before the window is made.
  static void RequestContext();
  // False with the reason in *error when the current context is too old.
  static bool CheckContext(std::string* error);
  // Turns vsync on where it can be had; whether frames now wait for the display.
  static bool StartVsync();
  // Whether something outside the game paces the frames, so Present must not wait.
  static bool pacedOutside();
  // Sleeps until an event arrives or `maxSeconds` pass, where a call may sleep at all.
  static void WaitForEvents(double maxSeconds);
  // The window's edges, in its points, under a notch, rounded corners or a home indicator: the
  // page's safe-area insets in the browser, none on the desktop.
  static RectOffset SafeInsets();
};

}  // namespace engine
