/*
 * Supports UI tests that drive real pointer input through a running engine. A test builds canvases
 * and elements in the world, pushes events given in canvas points, and reads back what its probes
 * wrote to the shared log, or asks the ray cast directly.
 */
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/drag_handler.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_click_handler.h"
#include "engine/ui/pointer_down_handler.h"
#include "engine/ui/pointer_up_handler.h"
#include "engine/ui/rect_transform.h"

namespace glm {
// Googletest finds PrintTo by argument-dependent lookup, so each overload has to sit in the
// namespace of the type it prints.
inline void PrintTo(const vec2& v, std::ostream* out) {
  *out << "(" << v.x << ", " << v.y << ")";
}
}  // namespace glm

namespace engine {
inline void PrintTo(const UiRect& r, std::ostream* out) {
  glm::PrintTo(r.min, out);
  *out << "-";
  glm::PrintTo(r.max, out);
}
}  // namespace engine

namespace engine::testing {

using Log = std::vector<std::string>;

// Takes every pointer event and writes "name:kind" to a shared log; `react` runs after.
class Probe : public Component,
              public PointerDownHandler,
              public PointerUpHandler,
              public PointerClickHandler,
              public DragHandler {
 public:
  // The log is held by reference, so several probes can share one and their order relative to each
  // other shows; it must outlive every call that reaches a probe.
  explicit Probe(Log& log) : log_(log) {}

  void OnPointerDown(const PointerEventData& e) override { Note("down", e); }
  void OnPointerUp(const PointerEventData& e) override { Note("up", e); }
  void OnPointerClick(const PointerEventData& e) override { Note("click", e); }
  void OnDrag(const PointerEventData& e) override { Note("drag", e); }

  std::function<void(const std::string& kind)> react;
  PointerEventData last;

 private:
  void Note(const std::string& kind, const PointerEventData& e) {
    // Stored and logged before `react` runs, so a callback already sees this event in `last` and
    // in the log.
    last = e;
    log_.push_back(gameObject().name() + ":" + kind);
    if (react) react(kind);
  }
  Log& log_;
};

// A headless engine with a 1080x1920 window, so one canvas unit is one pixel (y flipped).
class UiTest : public ::testing::Test {
 protected:
  GameObject& NewCanvas(const std::string& name = "Canvas", int sortingOrder = 0) {
    GameObject& object = world.CreateObject(name);
    object.AddComponent<Canvas>().sortingOrder = sortingOrder;
    return object;
  }

  // An element with its bottom-left corner at `min` of its parent's rectangle.
  RectTransform& Element(GameObject& parent, const std::string& name, glm::vec2 min,
                         glm::vec2 size) {
    GameObject& object = world.CreateObject(name, &parent.transform());
    auto& rect = object.AddComponent<RectTransform>();
    // With anchors and pivot all at the corner, position and size read as plain coordinates: min
    // (100, 200) with size (50, 30) covers (100, 200) to (150, 230).
    rect.anchorMin = rect.anchorMax = rect.pivot = {0, 0};
    rect.anchoredPosition = min;
    rect.sizeDelta = size;
    return rect;
  }

  // An element that the ray cast can hit.
  GameObject& Panel(GameObject& parent, const std::string& name, glm::vec2 min, glm::vec2 size) {
    GameObject& object = Element(parent, name, min, size).gameObject();
    object.AddComponent<Image>();
    return object;
  }

  glm::vec2 Pixel(glm::vec2 canvasPoint) const {
    return Canvas::CanvasToScreen(canvasPoint, engine.screenSize());
  }
  // Runs no frame; a test that uses it directly must call Frame itself, as Tap does.
  void Push(PointerEvent::Kind kind, glm::vec2 canvasPoint, int pointerId = 0) {
    engine.PushPointer({kind, Pixel(canvasPoint), pointerId});
  }
  void Tap(glm::vec2 canvasPoint) {
    Push(PointerEvent::Kind::Down, canvasPoint);
    Push(PointerEvent::Kind::Up, canvasPoint);
    engine.Frame(1.0 / 60);
  }
  // Queries the ray cast without pushing an event; a miss gives null.
  GameObject* HitAt(glm::vec2 canvasPoint) {
    Graphic* hit = engine.events().Raycast(Pixel(canvasPoint));
    return hit ? &hit->gameObject() : nullptr;
  }

  Engine engine;
  // Bound from `engine`, so it has to be declared after it.
  World& world = engine.world();
  Log log;
};

}  // namespace engine::testing
