#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/ui/ui_draw_list.h"

namespace engine {

// What the screen's nearly opaque images hide: the commands of the draw list wholly inside one
// drawn after them, and the rectangles of the game area where the 3D field cannot be seen.
// Hidden means that at most kUnseenShare of its light would reach the screen through what lies
// on top (an image's own see-through, times what the veils between let through), about 4 levels
// of 255 at most: a player cannot tell it from the picture drawn in full.
class ScreenOcclusion {
 public:
  static constexpr float kUnseenShare = 1 / 64.0f;

  // Looks at a screen list whose veil, if any, is shaded in rather than drawn.
  void Find(const UiDrawList& list);
  // Per command of the list: whether it need not be drawn.
  const std::vector<bool>& hiddenCommands() const { return hiddenCommands_; }
  // Canvas rectangles behind which the field is not seen.
  const std::vector<UiRect>& fieldHidden() const { return fieldHidden_; }

  // The pixels of a viewport `size` pixels wide that lie wholly inside `rect` of `area` (canvas
  // units onto the viewport), as x, y, width, height; empty when none do.
  static glm::ivec4 PixelsInside(const UiRect& rect, const UiRect& area, glm::ivec2 size);

 private:
  // What reaches the screen of what lies below command `below` through the occluder.
  static float Seen(const UiDrawList& list, size_t below, const UiOccluder& occluder);
  static UiRect Bounds(const UiDrawList& list, const UiDrawCommand& command);

  std::vector<bool> hiddenCommands_;
  std::vector<UiRect> fieldHidden_;
};

}  // namespace engine
