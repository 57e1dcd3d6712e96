#pragma once

#include <vector>

#include <glm/vec2.hpp>

#include "engine/scene/component.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_rect.h"

namespace engine {

class GameObject;
class Graphic;
class World;

// The root of a tree of widgets.
//
// Screen space: the tree is laid out on the 1080x1920 portrait reference resolution scaled to
// the window. The scale factor is min(width / 1080, height / 1920) and the canvas rectangle is
// the window size divided by it, so a window of another shape gets a wider or taller canvas and
// anchored elements keep to its edges: match width on screens taller than 9:16, height on wider
// ones. On a screen with a notch or a home indicator (the engine's safe insets), children anchor
// to the part clear of them, while a child stretched over the whole canvas covers all of it. Canvas
// units have their origin at the bottom left, y up; window pixels have theirs at the top left, y
// down.
//
// World space: canvas units are the local units of the canvas's Transform (which places and
// scales it in the 3D view); the canvas rectangle is its own RectTransform laid out about the
// local origin. World-space canvases take no pointer input.
//
// Canvases draw and take input by sort order, higher on top; equal orders by creation, later on
// top. A Canvas below another Canvas is only a widget of the outer one.
class Canvas : public Component {
 public:
  enum class RenderMode { ScreenSpace, WorldSpace };

  static constexpr glm::vec2 kReferenceResolution{1080, 1920};

  ~Canvas() override;

  RenderMode renderMode = RenderMode::ScreenSpace;
  int sortingOrder = 0;
  // World space only: turned about its own position to face the camera when drawn.
  bool faceCamera = false;

  // Window pixels per canvas unit; 1 for a window of no size.
  static float ScaleFactor(glm::vec2 screenSize);
  static glm::vec2 ScreenToCanvas(glm::vec2 screenPixel, glm::vec2 screenSize);
  static glm::vec2 CanvasToScreen(glm::vec2 canvasPoint, glm::vec2 screenSize);

  // The rectangle its children are laid out in, in canvas units.
  UiRect Rect() const;
  UiRect Rect(glm::vec2 screenSize) const;
  // Screen space: the part of Rect clear of the engine's safe insets (the whole of it without).
  UiRect SafeRect(glm::vec2 screenSize) const;
  // Where its children are laid out: Rect, and SafeRect where that is smaller.
  RectTransform::Placement RootPlacement(glm::vec2 screenSize) const;

  // False for a Canvas nested in another one.
  bool isRootCanvas() const;
  // The outermost Canvas at or above the object, or null when it is not on a canvas.
  static Canvas* RootCanvasOf(const GameObject& object);
  // Active, enabled root canvases of that mode in drawing order (bottom first).
  static std::vector<Canvas*> RootCanvases(const World& world, RenderMode mode);
  // The same into a list kept by the caller, so a per-frame caller allocates nothing.
  static void RootCanvases(const World& world, RenderMode mode, std::vector<Canvas*>& canvases);

  // Active, enabled graphics of this canvas in drawing order: depth first, a parent before its
  // children, earlier siblings before later ones.
  std::vector<Graphic*> GraphicsInDrawOrder() const;
  // The same into a list kept by the caller.
  void GraphicsInDrawOrder(std::vector<Graphic*>& graphics) const;

 private:
  void InPlayChanged() override;
};

}  // namespace engine
