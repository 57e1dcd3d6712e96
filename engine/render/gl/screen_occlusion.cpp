/*
 * Decides which draw commands and which parts of the field need no drawing because nearly opaque
 * images lie over them. Find rebuilds both results from the list on each call, using Seen for the
 * light that gets through and Bounds for a command's extent. PixelsInside separately turns a
 * canvas rectangle into whole viewport pixels.
 */
#include "engine/render/gl/screen_occlusion.h"

#include <cmath>
#include <limits>

namespace engine {
namespace {

bool Inside(const UiRect& inner, const UiRect& outer) {
  return inner.min.x >= outer.min.x && inner.min.y >= outer.min.y && inner.max.x <= outer.max.x &&
         inner.max.y <= outer.max.y;
}

}  // namespace

void ScreenOcclusion::Find(const UiDrawList& list) {
  // Sized before the early return, so there is one entry per command even without occluders.
  hiddenCommands_.assign(list.commands.size(), false);
  fieldHidden_.clear();
  for (const UiOccluder& occluder : list.occluders) {
    // The field lies below every command.
    if (Seen(list, 0, occluder) <= kUnseenShare) fieldHidden_.push_back(occluder.rect);
  }
  if (list.occluders.empty()) return;
  for (size_t i = 0; i < list.commands.size(); ++i) {
    const UiDrawCommand& command = list.commands[i];
    // A mask's level must still open and close.
    if (command.stencil != UiDrawCommand::Stencil::Draw || command.indexCount == 0) continue;
    const UiRect bounds = Bounds(list, command);
    for (const UiOccluder& occluder : list.occluders) {
      // One occluder must hide the command alone; two that cover it only together do not count.
      // The strict comparison keeps an image from hiding itself.
      if (occluder.command > i && Seen(list, i, occluder) <= kUnseenShare &&
          Inside(bounds, occluder.rect)) {
        hiddenCommands_[i] = true;
        break;
      }
    }
  }
}

// A see-through of 0.05 is above 1/64 (about 0.0156), but a veil of alpha 0.75 in between brings
// it to 0.0125, which counts as hidden.
float ScreenOcclusion::Seen(const UiDrawList& list, size_t below, const UiOccluder& occluder) {
  float seen = occluder.seeThrough;
  for (const UiVeil& veil : list.veils) {
    if (veil.command >= below && veil.command < occluder.command) seen *= 1 - veil.color.w;
  }
  return seen;
}

UiRect ScreenOcclusion::Bounds(const UiDrawList& list, const UiDrawCommand& command) {
  // Starts inside out so the first vertex sets both corners. Without indices it would stay so and
  // pass Inside for any ordinary rectangle, hence Find skips empty commands.
  UiRect box{glm::vec2(std::numeric_limits<float>::max()),
             glm::vec2(std::numeric_limits<float>::lowest())};
  for (uint32_t i = command.firstIndex; i < command.firstIndex + command.indexCount; ++i) {
    const glm::vec2 at = list.vertices[list.indices[i]].position;
    box.min = glm::min(box.min, at);
    box.max = glm::max(box.max, at);
  }
  return box;
}

glm::ivec4 ScreenOcclusion::PixelsInside(const UiRect& rect, const UiRect& area, glm::ivec2 size) {
  const glm::vec2 scale = glm::vec2(size) / glm::max(area.size(), glm::vec2(1e-6f));
  // Rounding inwards drops partly covered pixels: at scale 0.5, 11 to 61 becomes 5.5 to 30.5,
  // giving pixels 6 to 30, a width of 24.
  const glm::ivec2 low(glm::ceil((rect.min - area.min) * scale));
  const glm::ivec2 high(glm::floor((rect.max - area.min) * scale));
  const glm::ivec2 from = glm::clamp(low, glm::ivec2(0), size);
  const glm::ivec2 to = glm::clamp(high, glm::ivec2(0), size);
  if (to.x <= from.x || to.y <= from.y) return glm::ivec4(0);
  return {from, to - from};
}

}  // namespace engine
