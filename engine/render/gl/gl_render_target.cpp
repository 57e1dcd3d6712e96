#include "engine/render/gl/gl_render_target.h"

namespace engine {
namespace {

GLuint NewFramebuffer() {
  GLuint name = 0;
  glGenFramebuffers(1, &name);
  return name;
}

GLuint NewRenderbuffer() {
  GLuint name = 0;
  glGenRenderbuffers(1, &name);
  return name;
}

void Storage(GLuint renderbuffer, int samples, GLenum format, glm::ivec2 size) {
  glBindRenderbuffer(GL_RENDERBUFFER, renderbuffer);
  if (samples > 1) {
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, format, size.x, size.y);
  } else {
    glRenderbufferStorage(GL_RENDERBUFFER, format, size.x, size.y);
  }
}

}  // namespace

bool GlRenderTarget::Allocate(glm::ivec2 size, int samples) {
  framebuffer_ = GlFramebuffer(NewFramebuffer());
  color_ = GlRenderbuffer(NewRenderbuffer());
  depthStencil_ = GlRenderbuffer(NewRenderbuffer());
  Storage(color_.get(), samples, GL_RGBA8, size);
  Storage(depthStencil_.get(), samples, GL_DEPTH24_STENCIL8, size);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_.get());
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_.get());
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                            depthStencil_.get());
  complete_ = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  resolved_ = {};
  resolvedColor_ = {};
  if (complete_ && samples > 1) {
    resolved_ = GlFramebuffer(NewFramebuffer());
    resolvedColor_ = GlRenderbuffer(NewRenderbuffer());
    Storage(resolvedColor_.get(), 1, GL_RGBA8, size);
    glBindFramebuffer(GL_FRAMEBUFFER, resolved_.get());
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                              resolvedColor_.get());
    complete_ = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  }
  size_ = size;
  samples_ = samples;
  return complete_;
}

bool GlRenderTarget::Bind(glm::ivec2 size, int samples) {
  if (size.x <= 0 || size.y <= 0) return false;
  if (size != size_ || samples != samples_) {
    if (!Allocate(size, samples)) return false;
  }
  if (!complete_) return false;
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_.get());
  return true;
}

// Desktop GL resolves samples into a rectangle of the same size anywhere; GL ES (and so
// WebGL 2) only into the identical rectangle of the same format, which a letterboxed game off
// the window's corner, or a window without alpha, is not.
GLuint GlRenderTarget::ResolvedFor(glm::ivec2 size) {
  if (samples_ <= 1 || (GlIsDesktop() && size == size_)) return framebuffer_.get();
  glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_.get());
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolved_.get());
  glBlitFramebuffer(0, 0, size_.x, size_.y, 0, 0, size_.x, size_.y, GL_COLOR_BUFFER_BIT,
                    GL_NEAREST);
  return resolved_.get();
}

void GlRenderTarget::BlitToWindow(glm::ivec2 origin, glm::ivec2 size) {
  // The scissor would clip the copy.
  glDisable(GL_SCISSOR_TEST);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, ResolvedFor(size));
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  // A resolve must not scale; a smaller target is scaled up smoothly.
  const GLenum filter = size == size_ ? GL_NEAREST : GL_LINEAR;
  glBlitFramebuffer(0, 0, size_.x, size_.y, origin.x, origin.y, origin.x + size.x,
                    origin.y + size.y, GL_COLOR_BUFFER_BIT, filter);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace engine
