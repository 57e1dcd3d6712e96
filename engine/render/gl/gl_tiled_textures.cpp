#include "engine/render/gl/gl_tiled_textures.h"

#include <algorithm>
#include <cmath>

#include <glm/glm.hpp>

#include "engine/render/gl/gl_texture.h"

namespace engine {
namespace {

// The framebuffer state a copy borrows, put back as it was so the pass drawing goes on.
class BorrowedFramebuffers {
 public:
  BorrowedFramebuffers() {
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &read_);
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &draw_);
    scissor_ = glIsEnabled(GL_SCISSOR_TEST);
    glDisable(GL_SCISSOR_TEST);
  }
  ~BorrowedFramebuffers() {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(read_));
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(draw_));
    if (scissor_) glEnable(GL_SCISSOR_TEST);
  }
  BorrowedFramebuffers(const BorrowedFramebuffers&) = delete;
  BorrowedFramebuffers& operator=(const BorrowedFramebuffers&) = delete;

 private:
  GLint read_ = 0;
  GLint draw_ = 0;
  GLboolean scissor_ = GL_FALSE;
};

GLuint NewFramebuffer() {
  GLuint name = 0;
  glGenFramebuffers(1, &name);
  return name;
}

}  // namespace

void GlTiledTextures::Bind(const std::string& name, const PictureRegion& region,
                           const AtlasPage& page) {
  const int fromWidth = pages_[region.page].width();
  auto found = copies_.find(name);
  if (found == copies_.end() || found->second.fromWidth != fromWidth) {
    found = copies_.insert_or_assign(name, Copy{Make(region, page), fromWidth}).first;
  }
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, found->second.texture.get());
}

GlTextureName GlTiledTextures::Make(const PictureRegion& region, const AtlasPage& page) const {
  // The page on the GPU may be held at less detail than its file: the region is found there
  // at the same fraction of the page.
  const GlTexture& texture = pages_[region.page];
  const glm::dvec2 scale(static_cast<double>(texture.width()) / std::max(page.width, 1),
                         static_cast<double>(texture.height()) / std::max(page.height, 1));
  const glm::ivec2 low(std::lround(region.x * scale.x), std::lround(region.y * scale.y));
  const glm::ivec2 high(std::lround((region.x + region.width) * scale.x),
                        std::lround((region.y + region.height) * scale.y));
  const glm::ivec2 size = glm::max(high - low, glm::ivec2(1));
  GlTextureName copy(NewGlTexture());
  glBindTexture(GL_TEXTURE_2D, copy.get());
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.x, size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  {
    BorrowedFramebuffers borrowed;
    GlFramebuffer from(NewFramebuffer());
    GlFramebuffer to(NewFramebuffer());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, from.get());
    glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture.name(),
                           0);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, to.get());
    glFramebufferTexture2D(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, copy.get(), 0);
    // Texture rows and page rows run the same way, so the region copies as it stands.
    glBlitFramebuffer(low.x, low.y, high.x, high.y, 0, 0, size.x, size.y, GL_COLOR_BUFFER_BIT,
                      GL_NEAREST);
  }
  glBindTexture(GL_TEXTURE_2D, copy.get());
  glGenerateMipmap(GL_TEXTURE_2D);
  // The nearest level, filtered linearly: blending two levels as well would cost the software
  // rasteriser a second lookup on every floor pixel for a difference hidden by the fog.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
  return copy;
}

}  // namespace engine
