#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>

#include "engine/render/gl/gl_handle.h"

namespace engine {

// One vertex attribute of an interleaved vertex: its shader location, component count and type
// (GL_FLOAT, or GL_UNSIGNED_BYTE read as 0..1) and its byte offset in the vertex.
struct GlAttribute {
  GLuint location = 0;
  GLint components = 0;
  GLenum type = GL_FLOAT;
  size_t offset = 0;
};

// A vertex array with one vertex and one index buffer that are refilled every frame. Each
// upload orphans the old storage (glBufferData) so the driver never waits for the GPU to finish
// the last frame's draws; the storage only grows.
class GlStreamBuffer {
 public:
  GlStreamBuffer(size_t vertexSize, std::initializer_list<GlAttribute> attributes);

  // Replaces the contents and leaves the vertex array bound, ready for draws.
  void Upload(const void* vertices, size_t vertexCount, std::span<const uint32_t> indices);
  void Bind() const;

 private:
  size_t vertexSize_;
  GlVertexArray vertexArray_;
  GlBuffer vertexBuffer_;
  GlBuffer indexBuffer_;
  size_t vertexCapacity_ = 0;
  size_t indexCapacity_ = 0;
};

}  // namespace engine
