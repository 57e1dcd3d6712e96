#pragma once

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/render/baked_art.h"

namespace engine {

// A picture's place in its page in texture units, for mapping a mesh's, a line's or a
// particle's 0..1 picture coordinates into the atlas. Picture coordinates have v = 0 at the
// picture's bottom (GL's habit), while the page's rows run from the top.
struct AtlasRect {
  glm::vec2 origin{0};
  glm::vec2 size{1};

  // The whole texture: picture coordinates are page coordinates.
  static AtlasRect Whole() { return {}; }
  static AtlasRect Of(const PictureRegion& region, const AtlasPage& page) {
    const glm::vec2 pageSize(page.width > 0 ? page.width : 1, page.height > 0 ? page.height : 1);
    // Origin at the picture's bottom-left row, v growing upwards = rows decreasing. Inset by half
    // a texel, so that a picture's edge (a floor tile's, seen at a slant) filters from its own
    // pixels and not from the padding beside it: no seams between tiles.
    return {glm::vec2(region.x + 0.5f, region.y + region.height - 0.5f) / pageSize,
            glm::vec2(region.width - 1, 1 - region.height) / pageSize};
  }
  glm::vec2 Map(glm::vec2 pictureUv) const { return origin + pictureUv * size; }
  glm::vec4 packed() const { return {origin, size}; }
};

}  // namespace engine
