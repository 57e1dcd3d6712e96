#pragma once

#include <string>

#include <glm/glm.hpp>

#include "engine/ui/ui_draw_list.h"

namespace engine {

struct FontAtlas;

// The debug overlay's few lines (frame time, draw calls, triangles) on the left edge a third of
// the way down, clear of the corners, in the distance-field font on a dim plate, laid out in
// drawable pixels (origin bottom left).
class GlOverlay {
 public:
  // Lines separated by '\n', placed on the left edge of a drawable `drawableSize` big.
  static void Build(const FontAtlas& font, const std::string& text, glm::vec2 drawableSize,
                    UiDrawList& out);
  // The text of the figures.
  static std::string Describe(double frameMilliseconds, int drawCalls, int triangles);

  // Pixel height of one line of overlay text.
  static constexpr float kTextSize = 18;
};

}  // namespace engine
