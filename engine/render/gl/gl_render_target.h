#pragma once

#include <glm/vec2.hpp>

#include "engine/render/gl/gl_handle.h"

namespace engine {

// An off-screen colour + depth/stencil target for the 3D view when it is not drawn straight
// into the window: smaller than the game area (cheap quality levels, upscaled) or multisampled
// (high levels, resolved). Storage is made again only when the size or the samples change.
class GlRenderTarget {
 public:
  GlRenderTarget() = default;

  // Makes the target `size` big with `samples` (0 or 1: none) and binds it for drawing.
  // False when the driver refuses the combination.
  bool Bind(glm::ivec2 size, int samples);
  // Copies (scaling or resolving) into the window's framebuffer at `origin`, `size`.
  void BlitToWindow(glm::ivec2 origin, glm::ivec2 size);

  glm::ivec2 size() const { return size_; }

 private:
  bool Allocate(glm::ivec2 size, int samples);
  // The framebuffer to copy into the window's `size` from: the multisampled one resolved first
  // into a plain one of its size when it cannot go there in one copy.
  GLuint ResolvedFor(glm::ivec2 size);

  GlFramebuffer framebuffer_;
  GlRenderbuffer color_;
  GlRenderbuffer depthStencil_;
  GlFramebuffer resolved_;
  GlRenderbuffer resolvedColor_;
  glm::ivec2 size_{0};
  int samples_ = -1;
  bool complete_ = false;
};

}  // namespace engine
