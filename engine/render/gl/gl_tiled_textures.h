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

  // Binds the copy of the picture at `region` to texture unit 0, making it if needed.
  void Bind(const std::string& name, const PictureRegion& region);

 private:
  GlTextureName Make(const PictureRegion& region) const;

  const std::vector<GlTexture>& pages_;
  std::unordered_map<std::string, GlTextureName> copies_;
};

}  // namespace engine
