/*
 * Gives GL object names a single owner that can be moved but not copied. The wrappers adapt GL's
 * deletion calls to the one-argument shape the template takes, and the New functions return bare
 * names that the caller must put in a handle. Name 0 means "owns nothing" throughout. Deletion
 * calls GL, so the owning context must be current when a handle is reset, overwritten or
 * destroyed.
 */
#pragma once

#include <utility>

#include "engine/render/gl/gl_api.h"

namespace engine {

// Owns one GL object name and deletes it with `Delete` (e.g. glDeleteBuffers) when it goes, so
// buffers, arrays, textures and framebuffers are released exactly once.
template <void (*Delete)(GLuint)>
class GlHandle {
 public:
  GlHandle() = default;
  // Takes ownership, so the same name must not be given to two handles.
  explicit GlHandle(GLuint name) : name_(name) {}
  ~GlHandle() { Reset(); }
  GlHandle(GlHandle&& other) noexcept : name_(std::exchange(other.name_, 0)) {}
  GlHandle& operator=(GlHandle&& other) noexcept {
    // Without this test, moving a handle onto itself would delete the object it still holds.
    if (this != &other) {
      Reset();
      name_ = std::exchange(other.name_, 0);
    }
    return *this;
  }
  GlHandle(const GlHandle&) = delete;
  GlHandle& operator=(const GlHandle&) = delete;

  GLuint get() const { return name_; }
  explicit operator bool() const { return name_ != 0; }
  void Reset() {
    if (name_ != 0) Delete(name_);
    name_ = 0;
  }

 private:
  GLuint name_ = 0;
};

// GL's deletion calls take arrays; these take one name.
inline void DeleteGlBuffer(GLuint name) {
  glDeleteBuffers(1, &name);
}
inline void DeleteGlVertexArray(GLuint name) {
  glDeleteVertexArrays(1, &name);
}
inline void DeleteGlTexture(GLuint name) {
  glDeleteTextures(1, &name);
}
inline void DeleteGlFramebuffer(GLuint name) {
  glDeleteFramebuffers(1, &name);
}
inline void DeleteGlRenderbuffer(GLuint name) {
  glDeleteRenderbuffers(1, &name);
}
// The wrapper is needed although GL takes a single name here: epoxy exposes its functions through
// pointer variables, which cannot be template arguments.
inline void DeleteGlProgram(GLuint name) {
  glDeleteProgram(name);
}

using GlBuffer = GlHandle<DeleteGlBuffer>;
using GlVertexArray = GlHandle<DeleteGlVertexArray>;
using GlTextureName = GlHandle<DeleteGlTexture>;
using GlFramebuffer = GlHandle<DeleteGlFramebuffer>;
using GlRenderbuffer = GlHandle<DeleteGlRenderbuffer>;
using GlProgramName = GlHandle<DeleteGlProgram>;

inline GLuint NewGlBuffer() {
  GLuint name = 0;
  glGenBuffers(1, &name);
  return name;
}
inline GLuint NewGlVertexArray() {
  GLuint name = 0;
  glGenVertexArrays(1, &name);
  return name;
}
inline GLuint NewGlTexture() {
  GLuint name = 0;
  glGenTextures(1, &name);
  return name;
}

}  // namespace engine
