#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/baked_art.h"
#include "engine/render/gl/gl_handle.h"

namespace engine {

class GlTexture;

// Pictures that repeat across a large surface (a floor seen to the horizon) minify far past a
// linear filter's reach and shimmer. Each gets its own copy, made on the GPU from its atlas page
// the first time it is drawn, wrapped and mipmapped: the atlas itself cannot be mipmapped
// without neighbours bleeding into each other.
class GlTiledTextures {
 public:
  explicit GlTiledTextures(const std::vector<GlTexture>& pages) : pages_(pages) {}

  // Binds the copy of the picture at `region` of `page` to texture unit 0, making it if needed
  // (again when the page on the GPU changed its detail since).
  void Bind(const std::string& name, const PictureRegion& region, const AtlasPage& page);

 private:
  struct Copy {
    GlTextureName texture;
    int fromWidth = 0;  // of the page texture it was copied from
  };
  GlTextureName Make(const PictureRegion& region, const AtlasPage& page) const;

  const std::vector<GlTexture>& pages_;
  std::unordered_map<std::string, Copy> copies_;
};

}  // namespace engine
