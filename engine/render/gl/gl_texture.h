#pragma once

#include "engine/render/baked_art.h"
#include "engine/render/gl/gl_handle.h"

namespace engine {

// One atlas page on the GPU: RGBA pages as premultiplied colour, one-channel pages (the font's
// distance field) as red. Rows go up as stored, so texture v = 0 is the page's top row.
// Filtered linearly and clamped; no mipmaps, since pictures are drawn near their baked size.
// `halvings` times halved first, for a screen that draws every picture that much smaller.
class GlTexture {
 public:
  explicit GlTexture(const AtlasPage& page, int halvings = 0);

  void Bind(int unit) const;
  GLuint name() const { return name_.get(); }
  int width() const { return width_; }
  int height() const { return height_; }

 private:
  GlTextureName name_;
  int width_ = 0;
  int height_ = 0;
};

}  // namespace engine
