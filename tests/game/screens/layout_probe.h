#pragma once

// What a player sees of the screen canvases, widget by widget, in canvas units: what is drawn
// across what, and which texts run off the screen or out of their buttons.
#include <algorithm>
#include <array>
#include <sstream>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace game::testing::layout_probe {

// Shown at least this much, a widget counts as seen.
inline constexpr float kSeenAlpha = 0.1f;
// Drawn this opaque, a panel (a picture that takes the pointer) hides what lies under it.
// Stretched pictures (dims, the guide) and bands are see-through art and hide nothing.
inline constexpr float kOpaqueAlpha = 0.95f;
// Edges this close (canvas units) count as touching, not overlapping.
inline constexpr float kSlack = 2;
// Larger images are backdrops and panels, not pictures that carry meaning on their own.
inline constexpr float kIconMaxSide = 320;

// A widget's outline on the canvas: its four corners in order, turned as it is drawn.
using Quad = std::array<glm::vec2, 4>;

// One thing the player reads or presses, as drawn on the canvas.
struct Mark {
  std::string name;
  const engine::GameObject* object = nullptr;
  const engine::Canvas* canvas = nullptr;
  Quad quad{};
  int drawOrder = 0;
  bool opaqueCover = false;  // an image that hides what lies under it
  bool wrapped = false;      // a text broken onto more lines than it asks for
};

inline std::string PathOf(const engine::GameObject& object) {
  std::string path = object.name();
  for (const engine::Transform* t = object.transform().parent(); t; t = t->parent()) {
    path = t->gameObject().name() + "/" + path;
  }
  return path;
}

inline bool IsAncestor(const engine::GameObject& above, const engine::GameObject& below) {
  for (const engine::Transform* t = below.transform().parent(); t; t = t->parent()) {
    if (&t->gameObject() == &above) return true;
  }
  return false;
}

inline Quad QuadOf(const engine::RectTransform::Placement& placement, glm::vec2 min,
                   glm::vec2 max) {
  return {placement.ToCanvas(min), placement.ToCanvas({max.x, min.y}), placement.ToCanvas(max),
          placement.ToCanvas({min.x, max.y})};
}

inline Quad QuadOf(const engine::UiRect& box) {
  return {box.min, glm::vec2(box.max.x, box.min.y), box.max, glm::vec2(box.min.x, box.max.y)};
}

inline glm::vec2 Centre(const Quad& q) {
  return (q[0] + q[1] + q[2] + q[3]) * 0.25f;
}

// How far `point` lies inside the quad's edge from corner i to i + 1 (negative: outside).
inline float Depth(const Quad& q, size_t i, glm::vec2 point) {
  const glm::vec2 a = q[i], b = q[(i + 1) % 4];
  const glm::vec2 edge = b - a;
  const float length = glm::length(edge);
  if (length <= 0) return 0;
  const glm::vec2 inward = glm::vec2(-edge.y, edge.x) / length;
  // Corners may wind either way (a flipped scale): inward is towards the centre.
  const float sign = glm::dot(Centre(q) - a, inward) >= 0 ? 1.0f : -1.0f;
  return sign * glm::dot(point - a, inward);
}

inline bool Contains(const Quad& q, glm::vec2 point, float slack) {
  for (size_t i = 0; i < 4; ++i) {
    if (Depth(q, i, point) < -slack) return false;
  }
  return true;
}

inline bool Inside(const Quad& inner, const Quad& outer) {
  return std::all_of(inner.begin(), inner.end(),
                     [&](glm::vec2 corner) { return Contains(outer, corner, kSlack); });
}

// Separating axes: the two convex quads overlap by more than the slack along every edge normal.
inline bool Overlap(const Quad& a, const Quad& b) {
  for (const Quad* q : {&a, &b}) {
    for (size_t i = 0; i < 4; ++i) {
      const glm::vec2 edge = (*q)[(i + 1) % 4] - (*q)[i];
      if (glm::length(edge) <= 0) continue;
      const glm::vec2 axis = glm::normalize(glm::vec2(-edge.y, edge.x));
      float aLow = 1e9f, aHigh = -1e9f, bLow = 1e9f, bHigh = -1e9f;
      for (glm::vec2 p : a) {
        aLow = std::min(aLow, glm::dot(p, axis));
        aHigh = std::max(aHigh, glm::dot(p, axis));
      }
      for (glm::vec2 p : b) {
        bLow = std::min(bLow, glm::dot(p, axis));
        bHigh = std::max(bHigh, glm::dot(p, axis));
      }
      if (std::min(aHigh, bHigh) - std::max(aLow, bLow) <= 2 * kSlack) return false;
    }
  }
  return true;
}

inline std::string Describe(const Quad& q) {
  glm::vec2 low = glm::min(glm::min(q[0], q[1]), glm::min(q[2], q[3]));
  glm::vec2 high = glm::max(glm::max(q[0], q[1]), glm::max(q[2], q[3]));
  std::ostringstream out;
  out << "[" << static_cast<int>(low.x) << "," << static_cast<int>(low.y) << " .. "
      << static_cast<int>(high.x) << "," << static_cast<int>(high.y) << "]";
  return out.str();
}

// The marks of every shown screen canvas, in drawing order, in canvas units.
class LayoutProbe {
 public:
  LayoutProbe(const engine::World& world, glm::vec2 screenSize, const engine::FontAtlas& font)
      : screenSize_(screenSize), font_(font) {
    for (const engine::Canvas* canvas :
         engine::Canvas::RootCanvases(world, engine::Canvas::RenderMode::ScreenSpace)) {
      screen_ = canvas->Rect(screenSize);
      Walk(canvas->transform(), *canvas);
    }
  }

  // What a player sees of it: its middle not under an opaque image drawn later.
  std::vector<Mark> SeenMarks() const {
    std::vector<Mark> seen;
    for (const Mark& mark : marks_) {
      if (mark.opaqueCover) continue;
      const bool hidden = std::any_of(marks_.begin(), marks_.end(), [&](const Mark& cover) {
        return cover.opaqueCover && cover.drawOrder > mark.drawOrder &&
               !IsAncestor(*mark.object, *cover.object) &&
               Contains(cover.quad, Centre(mark.quad), 0);
      });
      if (!hidden) seen.push_back(mark);
    }
    return seen;
  }

  // Pairs drawn across each other. On one canvas a mark may lie wholly inside another (a label on
  // its button, a fill in its track); across canvases, or cut at an edge, it may not.
  std::vector<std::string> Collisions() const {
    const std::vector<Mark> seen = SeenMarks();
    std::vector<std::string> found;
    for (size_t i = 0; i < seen.size(); ++i) {
      for (size_t j = i + 1; j < seen.size(); ++j) {
        const Mark& a = seen[i];
        const Mark& b = seen[j];
        if (a.object == b.object || IsAncestor(*a.object, *b.object) ||
            IsAncestor(*b.object, *a.object) || !Overlap(a.quad, b.quad)) {
          continue;
        }
        const bool nested = Inside(a.quad, b.quad) || Inside(b.quad, a.quad);
        if (a.canvas == b.canvas && nested) continue;
        found.push_back(a.name + " " + Describe(a.quad) + " x " + b.name + " " + Describe(b.quad));
      }
    }
    return found;
  }

  // Texts running off the screen, and button labels running out of their buttons or broken
  // onto a second line.
  std::vector<std::string> Overruns() const {
    std::vector<std::string> found;
    for (const Mark& mark : SeenMarks()) {
      if (!mark.object->GetComponent<engine::Text>()) continue;
      if (!Inside(mark.quad, QuadOf(screen_))) {
        found.push_back(mark.name + " off screen " + Describe(mark.quad));
      }
      const engine::Transform* parent = mark.object->transform().parent();
      const engine::Button* button =
          parent ? parent->gameObject().GetComponentInParent<engine::Button>() : nullptr;
      if (!button) continue;
      const engine::RectTransform::Placement at =
          button->gameObject().GetComponent<engine::RectTransform>()->PlacementIn(screenSize_);
      const Quad buttonQuad = QuadOf(at, at.layout.min, at.layout.max);
      if (mark.wrapped) found.push_back(mark.name + " broken onto a second line");
      if (!Inside(mark.quad, buttonQuad)) {
        found.push_back(mark.name + " " + Describe(mark.quad) + " out of its button " +
                        Describe(buttonQuad));
      }
    }
    return found;
  }

 private:
  void Walk(const engine::Transform& node, const engine::Canvas& canvas) {
    const engine::GameObject& object = node.gameObject();
    if (!object.activeInHierarchy()) return;
    Visit(object, canvas);
    for (size_t i = 0; i < node.childCount(); ++i) Walk(node.GetChild(i), canvas);
  }

  void Visit(const engine::GameObject& object, const engine::Canvas& canvas) {
    const auto* rect = object.GetComponent<engine::RectTransform>();
    if (!rect) return;
    const float groupAlpha = engine::CanvasGroup::EffectiveAlpha(object);
    const engine::RectTransform::Placement placement = rect->PlacementIn(screenSize_);
    Mark mark{PathOf(object), &object, &canvas,
              QuadOf(placement, placement.layout.min, placement.layout.max), order_++};
    if (const auto* text = object.GetComponent<engine::Text>()) {
      if (!text->isActiveAndEnabled() || text->color.w * groupAlpha < kSeenAlpha) return;
      const engine::TextLayout& layout = text->Layout(placement.layout.size(), font_);
      if (layout.glyphs().empty()) return;
      mark.wrapped =
          layout.lineCount() > 1 + std::count(text->text.begin(), text->text.end(), '\n');
      glm::vec2 low(1e9f), high(-1e9f);
      for (const engine::LaidOutGlyph& glyph : layout.glyphs()) {
        low = glm::min(low, glyph.min);
        high = glm::max(high, glyph.max);
      }
      // The ink, not the rectangle: a wide text box with a short line covers little.
      mark.quad = QuadOf(placement, placement.layout.min + low, placement.layout.min + high);
      marks_.push_back(mark);
      return;
    }
    const auto* image = object.GetComponent<engine::Image>();
    if (!image || !image->isActiveAndEnabled() || !image->sprite) return;
    const float alpha = image->color.w * groupAlpha;
    if (alpha < kSeenAlpha) return;
    const glm::vec2 size = placement.layout.size() * placement.scale();
    const bool stretched = rect->anchorMin != rect->anchorMax;
    if (object.GetComponent<engine::Button>() && !stretched) {
      marks_.push_back(mark);
    } else if (!stretched && size.x <= kIconMaxSide && size.y <= kIconMaxSide) {
      marks_.push_back(mark);
    } else if (!stretched && image->raycastTarget && alpha >= kOpaqueAlpha) {
      mark.opaqueCover = true;
      marks_.push_back(mark);
    }
  }

  glm::vec2 screenSize_;
  const engine::FontAtlas& font_;
  engine::UiRect screen_;
  std::vector<Mark> marks_;
  int order_ = 0;
};

}  // namespace game::testing::layout_probe
