#pragma once

#include <optional>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/platform/pointer_event.h"
#include "engine/ui/rect_offset.h"

namespace engine {

// What the frame loop asks of the machine it runs on. One backend per target answers it (the
// headless one, SDL2 on the desktop); what a backend cannot do it answers neutrally.
class Platform {
 public:
  struct Events {
    // Pointer input in the game area's pixels (presses beside it excluded), top left origin.
    std::vector<PointerEvent> pointers;
    bool quitRequested = false;
    // SIGINT or SIGTERM asked the run to stop; 0 otherwise.
    int stopSignal = 0;
    bool overlayToggled = false;
    bool musicToggled = false;
    bool effectsToggled = false;
    // Moved, resized, or in or out of fullscreen: worth remembering for the next start.
    bool placementChanged = false;
  };

  // Where the window is on the desktop, in screen points; the size and place are the windowed
  // ones even while it is fullscreen. No position: the window manager's choice, not yet seen.
  struct Placement {
    std::optional<glm::ivec2> position;
    glm::ivec2 size{0};
    bool fullscreen = false;
  };

  virtual ~Platform() = default;

  // Drains what happened since the last call.
  virtual Events PollEvents() = 0;
  // Sleeps until an event arrives or `maxSeconds` pass; the paused loop waits here.
  virtual void WaitForEvents(double maxSeconds) = 0;
  // The drawable's size in pixels, and the game's area inside it (the whole of a portrait
  // drawable, a centred portrait part of a wider one), origin at the bottom left as GL counts it.
  virtual glm::ivec2 drawableSize() const = 0;
  virtual glm::ivec2 gameAreaOrigin() const = 0;
  virtual glm::ivec2 gameAreaSize() const = 0;
  // The game area's edges, in its pixels, under a notch or a home indicator.
  virtual RectOffset safeInsets() const { return {}; }
  // Seconds on a monotonic clock.
  virtual double Now() const = 0;
  // Waits until the frame just drawn is done, so that its cost can be measured apart from
  // the wait for the display.
  virtual void FinishDrawing() = 0;
  // Shows the frame just drawn: waits for vsync where it is on, and otherwise caps the frame
  // rate itself.
  virtual void Present() = 0;
  // The window is minimised or hidden: the game pauses.
  virtual bool paused() const = 0;
  // Whether presenting waits for the display.
  virtual bool vsync() const = 0;
  // A backend without a window has none to tell.
  virtual Placement placement() const { return {}; }
};

}  // namespace engine
