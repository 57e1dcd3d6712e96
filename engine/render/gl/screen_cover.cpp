/*
 * Searches the screen canvases from the top down for one whose single image hides the whole game
 * area, so that drawing can start there. Find asks Covers about each canvas, which tries its
 * images one by one in CoversAll. Each test there can only refuse, so a doubtful case costs some
 * drawing but never loses a visible page. The picture test comes last and keeps its answers by
 * name across calls.
 */
#include "engine/render/gl/screen_cover.h"

#include "engine/render/baked_art.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/mask.h"
#include "engine/ui/rect_transform.h"

namespace engine {
namespace {
// Layout rounding may leave a page a hair short of the canvas edge.
constexpr float kEdgeSlack = 0.5f;
}  // namespace

// With canvases 0, 1 and 2, where 0 and 1 both cover, the result is {1, true}. When none covers,
// the default result draws everything from canvas 0 with the scene visible.
ScreenCover::Result ScreenCover::Find(const std::vector<Canvas*>& screenCanvases,
                                      glm::vec2 screenSize) {
  for (size_t i = screenCanvases.size(); i-- > 0;) {
    if (Covers(*screenCanvases[i], screenSize)) return {i, true};
  }
  return {};
}

bool ScreenCover::Covers(const Canvas& canvas, glm::vec2 screenSize) {
  canvas.GraphicsInDrawOrder(graphics_);
  for (const Graphic* graphic : graphics_) {
    const auto* image = dynamic_cast<const Image*>(graphic);
    if (image && CoversAll(*image, canvas, screenSize)) return true;
  }
  return false;
}

bool ScreenCover::CoversAll(const Image& image, const Canvas& canvas, glm::vec2 screenSize) {
  if (image.color.w < 1) return false;
  if (image.type == Image::Type::Filled && image.fillAmount() < 1) return false;
  const RectTransform* rect = image.rectTransform();
  if (!rect) return false;
  const UiRect area = canvas.Rect(screenSize);
  const UiRect covered = rect->Rect(screenSize);
  if (covered.min.x > area.min.x + kEdgeSlack || covered.min.y > area.min.y + kEdgeSlack ||
      covered.max.x < area.max.x - kEdgeSlack || covered.max.y < area.max.y - kEdgeSlack) {
    return false;
  }
  // A turn, a mask or a fade anywhere up to the canvas spoils the cover.
  for (const Transform* t = &image.transform(); t; t = t->parent()) {
    // The comparison is exact, so even a tiny turn refuses. The canvas's own rotation is left out.
    if (t != &canvas.transform() && t->localRotation() != glm::quat(1, 0, 0, 0)) return false;
    const GameObject& object = t->gameObject();
    if (const Mask* mask = object.GetComponent<Mask>(); mask && mask->isActiveAndEnabled()) {
      // Its own mask clips only what is under it, but hides the image unless it is shown.
      if (t != &image.transform() || !mask->showMaskGraphic) return false;
    }
    if (t == &canvas.transform()) break;
  }
  if (CanvasGroup::EffectiveAlpha(image.gameObject()) < 1) return false;
  return !image.sprite || PictureOpaque(image.sprite->name());
}

// A picture that is not found counts as not opaque, and that answer is kept as well.
bool ScreenCover::PictureOpaque(const std::string& name) {
  const auto known = opaquePictures_.find(name);
  if (known != opaquePictures_.end()) return known->second;
  const PictureRegion* region = art_.FindPicture(name);
  const bool opaque = region && art_.IsOpaque(*region);
  opaquePictures_.emplace(name, opaque);
  return opaque;
}

}  // namespace engine
