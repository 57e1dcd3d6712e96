/*
 * Uploads one atlas page to a GL texture, halving it first as often as asked, and binds that
 * texture to a unit for drawing.
 */
#include "engine/render/gl/gl_texture.h"

namespace engine {

GlTexture::GlTexture(const AtlasPage& full, int halvings) : name_(NewGlTexture()) {
  AtlasPage smaller;
  // Only the first round reads `full`; later ones halve the previous result. With no halvings
  // `full` is uploaded directly, without a copy.
  for (int i = 0; i < halvings; ++i) smaller = (i == 0 ? full : smaller).Halved();
  const AtlasPage& page = halvings > 0 ? smaller : full;
  width_ = page.width;
  height_ = page.height;
  glBindTexture(GL_TEXTURE_2D, name_.get());
  // Rows of single-channel pages are not padded to four bytes.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  const bool gray = page.channels == 1;
  // A page with too few bytes (4 by 4 RGBA needs 64) passes null, so GL reserves storage instead
  // of reading past the end.
  const bool complete =
      page.pixels.size() >= static_cast<size_t>(page.width) * page.height * page.channels;
  glTexImage2D(GL_TEXTURE_2D, 0, gray ? GL_R8 : GL_RGBA8, page.width, page.height, 0,
               gray ? GL_RED : GL_RGBA, GL_UNSIGNED_BYTE,
               complete && !page.pixels.empty() ? page.pixels.data() : nullptr);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

void GlTexture::Bind(int unit) const {
  glActiveTexture(GL_TEXTURE0 + unit);
  glBindTexture(GL_TEXTURE_2D, name_.get());
}

}  // namespace engine
