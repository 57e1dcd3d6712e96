/*
 * Relates the window to canvas units and lists what is to be drawn. ScaleFactor is the base: the
 * point conversions, Rect, SafeRect and RootPlacement divide or multiply by it, so they agree only
 * when given the same screen size. Canvases report to the engine's canvas list through
 * InPlayChanged and the destructor; RootCanvases filters and sorts that list, and
 * GraphicsInDrawOrder then walks the tree below one canvas.
 */
#include "engine/ui/canvas.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/scene/world.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace engine {
namespace {

// Appends in pre-order, so a parent's graphics come before those of its children. An inactive or
// destroyed object ends the walk there, and nothing below it is collected.
void CollectGraphics(const GameObject& object, std::vector<Graphic*>& found) {
  if (!object.activeInHierarchy() || object.destroyed()) return;
  // Straight from the object's own list: the window looks every frame.
  for (const std::unique_ptr<Component>& component : object.components()) {
    auto* graphic = dynamic_cast<Graphic*>(component.get());
    if (graphic && graphic->isActiveAndEnabled()) found.push_back(graphic);
  }
  for (Transform* child : object.transform().children()) {
    CollectGraphics(child->gameObject(), found);
  }
}

}  // namespace

float Canvas::ScaleFactor(glm::vec2 screenSize) {
  if (screenSize.x <= 0 || screenSize.y <= 0) return 1;
  return std::min(screenSize.x / kReferenceResolution.x, screenSize.y / kReferenceResolution.y);
}

// The y axis flips before scaling. In a 540x1200 window the factor is min(0.5, 0.625) = 0.5, so
// pixel (270, 300) becomes (540, (1200 - 300) / 0.5) = (540, 1800).
glm::vec2 Canvas::ScreenToCanvas(glm::vec2 screenPixel, glm::vec2 screenSize) {
  const float factor = ScaleFactor(screenSize);
  return {screenPixel.x / factor, (screenSize.y - screenPixel.y) / factor};
}

glm::vec2 Canvas::CanvasToScreen(glm::vec2 canvasPoint, glm::vec2 screenSize) {
  const float factor = ScaleFactor(screenSize);
  return {canvasPoint.x * factor, screenSize.y - canvasPoint.y * factor};
}

UiRect Canvas::Rect() const {
  return Rect(engine().screenSize());
}

UiRect Canvas::Rect(glm::vec2 screenSize) const {
  if (renderMode == RenderMode::ScreenSpace) {
    // Negative sizes are clamped to zero, and ScaleFactor gives 1 for them, so the result is an
    // empty rectangle rather than an inverted one.
    return {{0, 0}, glm::max(screenSize, glm::vec2(0)) / ScaleFactor(screenSize)};
  }
  const auto* own = gameObject().GetComponent<RectTransform>();
  return own ? own->LayoutIn(UiRect{}) : UiRect{};
}

UiRect Canvas::SafeRect(glm::vec2 screenSize) const {
  const UiRect whole = Rect(screenSize);
  if (renderMode != RenderMode::ScreenSpace) return whole;
  const RectOffset insets = engine().safeInsets();
  const float factor = ScaleFactor(screenSize);
  // Insets are window pixels, hence the division: a top inset of 100 at factor 0.5 takes 200 units
  // off max.y. Canvas y points up, so the bottom inset moves min and the top one max.
  UiRect safe{whole.min + glm::vec2(insets.left, insets.bottom) / factor,
              whole.max - glm::vec2(insets.right, insets.top) / factor};
  // Insets that meet leave nothing safe: the whole then, rather than a rectangle inside out.
  if (safe.max.x <= safe.min.x || safe.max.y <= safe.min.y) return whole;
  return safe;
}

RectTransform::Placement Canvas::RootPlacement(glm::vec2 screenSize) const {
  RectTransform::Placement placement{Rect(screenSize)};
  const UiRect safe = SafeRect(screenSize);
  if (safe != placement.layout) placement.safe = safe;
  return placement;
}

bool Canvas::isRootCanvas() const {
  for (Transform* t = transform().parent(); t; t = t->parent()) {
    if (t->gameObject().GetComponent<Canvas>()) return false;
  }
  return true;
}

Canvas* Canvas::RootCanvasOf(const GameObject& object) {
  // The walk goes on past the first canvas found, so the last one assigned is the outermost.
  Canvas* root = nullptr;
  for (Transform* t = &object.transform(); t; t = t->parent()) {
    if (Canvas* canvas = t->gameObject().GetComponent<Canvas>()) root = canvas;
  }
  return root;
}

Canvas::~Canvas() {
  // The world's own teardown drops objects without taking them out of play first.
  if (isActiveAndEnabled()) engine().canvases().Remove(*this);
}

void Canvas::InPlayChanged() {
  engine().canvases().Follow(*this);
}

std::vector<Canvas*> Canvas::RootCanvases(const World& world, RenderMode mode) {
  std::vector<Canvas*> canvases;
  RootCanvases(world, mode, canvases);
  return canvases;
}

void Canvas::RootCanvases(const World& world, RenderMode mode, std::vector<Canvas*>& canvases) {
  // Clearing keeps the capacity, which is what lets a caller reuse its list without allocating.
  canvases.clear();
  for (Canvas* canvas : world.engine().canvases().inPlay()) {
    if (canvas->renderMode == mode && canvas->isRootCanvas()) canvases.push_back(canvas);
  }
  // An insertion sort: stable like std::stable_sort, without its scratch buffer, and quick
  // for the few canvases a scene has.
  for (size_t i = 1; i < canvases.size(); ++i) {
    Canvas* moving = canvases[i];
    size_t at = i;
    // The strict comparison leaves equal orders as the engine's list had them: A2, B1, C1 becomes
    // B1, C1, A2.
    for (; at > 0 && canvases[at - 1]->sortingOrder > moving->sortingOrder; --at) {
      canvases[at] = canvases[at - 1];
    }
    canvases[at] = moving;
  }
}

std::vector<Graphic*> Canvas::GraphicsInDrawOrder() const {
  std::vector<Graphic*> found;
  GraphicsInDrawOrder(found);
  return found;
}

void Canvas::GraphicsInDrawOrder(std::vector<Graphic*>& graphics) const {
  graphics.clear();
  CollectGraphics(gameObject(), graphics);
}

}  // namespace engine
