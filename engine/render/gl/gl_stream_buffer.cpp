/*
 * Keeps one vertex array whose layout is fixed at construction and whose two buffers are refilled
 * by Upload. The constructor records the attributes and both buffers in the vertex array, so Bind
 * alone restores what a draw needs from here. Capacities start at zero, so storage first appears
 * with an Upload.
 */
#include "engine/render/gl/gl_stream_buffer.h"

#include <algorithm>

namespace engine {

GlStreamBuffer::GlStreamBuffer(size_t vertexSize, std::initializer_list<GlAttribute> attributes)
    : vertexSize_(vertexSize),
      vertexArray_(NewGlVertexArray()),
      vertexBuffer_(NewGlBuffer()),
      indexBuffer_(NewGlBuffer()) {
  glBindVertexArray(vertexArray_.get());
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_.get());
  // This binding is stored in the bound vertex array, which is why Upload does not bind the index
  // buffer again.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_.get());
  for (const GlAttribute& attribute : attributes) {
    glEnableVertexAttribArray(attribute.location);
    // Types other than float are normalised, so an unsigned byte of 255 reads as 1.0.
    glVertexAttribPointer(attribute.location, attribute.components, attribute.type,
                          attribute.type == GL_FLOAT ? GL_FALSE : GL_TRUE,
                          static_cast<GLsizei>(vertexSize),
                          reinterpret_cast<const void*>(attribute.offset));
  }
  glBindVertexArray(0);
}

void GlStreamBuffer::Upload(const void* vertices, size_t vertexCount,
                            std::span<const uint32_t> indices) {
  glBindVertexArray(vertexArray_.get());
  const size_t vertexBytes = vertexCount * vertexSize_;
  const size_t indexBytes = indices.size_bytes();
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_.get());
  // Doubling keeps re-allocations rare as a scene grows; orphaning keeps uploads wait-free.
  if (vertexBytes > vertexCapacity_) vertexCapacity_ = std::max(vertexBytes, 2 * vertexCapacity_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertexCapacity_), nullptr, GL_STREAM_DRAW);
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vertexBytes), vertices);
  // With a capacity of 1000 bytes, 1100 needed gives 2000 and 5000 needed gives 5000.
  if (indexBytes > indexCapacity_) indexCapacity_ = std::max(indexBytes, 2 * indexCapacity_);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indexCapacity_), nullptr,
               GL_STREAM_DRAW);
  glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(indexBytes), indices.data());
}

void GlStreamBuffer::Bind() const {
  glBindVertexArray(vertexArray_.get());
}

}  // namespace engine
