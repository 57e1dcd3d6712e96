/*
 * Keeps one GPU copy of each mesh that renderers ask for, uploaded on first request and found
 * again by the address of its source. The source is either the renderer's own mesh or, when that
 * is empty, the baked mesh of the same name. Own meshes are tracked by weak pointers, so the cache
 * does not keep them alive and DropUnused can remove their copies; baked ones stay. Upload and
 * removal call GL, so both need the context current.
 */
#include "engine/render/gl/gl_mesh_cache.h"

#include <cstddef>

#include <glm/glm.hpp>

#include "engine/render/baked_art.h"
#include "engine/render/gl/missing_art_log.h"
#include "engine/render/mesh_renderer.h"

namespace engine {
namespace {

// One interleaved vertex as the GPU reads it. The attribute set-up takes its stride and offsets
// from this struct, so the two change together.
struct MeshVertex {
  glm::vec3 position;
  glm::vec3 normal;
  glm::vec2 uv;
  glm::u8vec4 color;
};

// True when every index names an existing vertex and the indices form whole triangles. With 4
// vertices, index 3 passes and 4 fails. Find checks this before Upload, because FaceNormals
// indexes the vertices unchecked.
bool IndicesFit(const Mesh& mesh) {
  for (uint32_t index : mesh.triangles) {
    if (index >= mesh.vertices.size()) return false;
  }
  return mesh.triangles.size() % 3 == 0;
}

// Normals of a mesh that brings none: each vertex gets the mean of its faces' normals.
std::vector<glm::vec3> FaceNormals(const Mesh& mesh) {
  std::vector<glm::vec3> normals(mesh.vertices.size(), glm::vec3(0));
  for (size_t i = 0; i + 2 < mesh.triangles.size(); i += 3) {
    const uint32_t a = mesh.triangles[i], b = mesh.triangles[i + 1], c = mesh.triangles[i + 2];
    // Left unnormalised on purpose: its length is twice the triangle's area, so larger faces weigh
    // more in the sum.
    const glm::vec3 face =
        glm::cross(mesh.vertices[b] - mesh.vertices[a], mesh.vertices[c] - mesh.vertices[a]);
    normals[a] += face;
    normals[b] += face;
    normals[c] += face;
  }
  // A vertex in no triangle, or only in ones without area, has a zero sum; it gets straight up
  // rather than a division by zero.
  for (glm::vec3& normal : normals) {
    const float length = glm::length(normal);
    normal = length > 0 ? normal / length : glm::vec3(0, 1, 0);
  }
  return normals;
}

std::unique_ptr<GlMesh> Upload(const Mesh& mesh) {
  const size_t count = mesh.vertices.size();
  // An optional list counts only when it has one entry per vertex. Otherwise normals are computed,
  // uvs become 0 and colours become white.
  const std::vector<glm::vec3> normals =
      mesh.normals.size() == count ? mesh.normals : FaceNormals(mesh);
  std::vector<MeshVertex> vertices(count);
  for (size_t i = 0; i < count; ++i) {
    vertices[i] = {mesh.vertices[i], normals[i],
                   mesh.uvs.size() == count ? mesh.uvs[i] : glm::vec2(0),
                   mesh.colors.size() == count ? mesh.colors[i] : glm::u8vec4(255)};
  }
  auto gpu = std::make_unique<GlMesh>();
  gpu->vertexArray = GlVertexArray(NewGlVertexArray());
  gpu->vertexBuffer = GlBuffer(NewGlBuffer());
  gpu->indexBuffer = GlBuffer(NewGlBuffer());
  glBindVertexArray(gpu->vertexArray.get());
  glBindBuffer(GL_ARRAY_BUFFER, gpu->vertexBuffer.get());
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(MeshVertex)),
               vertices.data(), GL_STATIC_DRAW);
  // The index buffer binding is recorded in the vertex array, so it must be made while that array
  // is bound and left in place until the array is unbound.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu->indexBuffer.get());
  glBufferData(GL_ELEMENT_ARRAY_BUFFER,
               static_cast<GLsizeiptr>(mesh.triangles.size() * sizeof(uint32_t)),
               mesh.triangles.data(), GL_STATIC_DRAW);
  // Each call also records the buffer bound to GL_ARRAY_BUFFER. Byte components are normalised, so
  // a colour value of 255 reaches the shader as 1.0; floats pass unchanged.
  auto attribute = [](GLuint location, GLint components, GLenum type, size_t offset) {
    glEnableVertexAttribArray(location);
    glVertexAttribPointer(location, components, type, type == GL_FLOAT ? GL_FALSE : GL_TRUE,
                          sizeof(MeshVertex), reinterpret_cast<const void*>(offset));
  };
  attribute(GlMeshCache::kPosition, 3, GL_FLOAT, offsetof(MeshVertex, position));
  attribute(GlMeshCache::kNormal, 3, GL_FLOAT, offsetof(MeshVertex, normal));
  attribute(GlMeshCache::kUv, 2, GL_FLOAT, offsetof(MeshVertex, uv));
  attribute(GlMeshCache::kColor, 4, GL_UNSIGNED_BYTE, offsetof(MeshVertex, color));
  glBindVertexArray(0);
  gpu->indexCount = static_cast<uint32_t>(mesh.triangles.size());
  // Runs past the triangles would read other memory: keep only the part that exists.
  for (const Mesh::Submesh& run : mesh.submeshes) {
    // Also keeps the unsigned subtraction below from wrapping. With 36 indices, a run of 12
    // starting at 30 is cut to 6, and one starting at 36 is dropped.
    if (run.firstIndex >= gpu->indexCount) continue;
    gpu->runs.push_back(
        {run.firstIndex, std::min(run.indexCount, gpu->indexCount - run.firstIndex)});
  }
  if (mesh.submeshes.empty()) gpu->runs.push_back({0, gpu->indexCount});
  return gpu;
}

}  // namespace

GlMeshCache::GlMeshCache(const BakedArt& art, MissingArtLog& missing)
    : art_(art), missing_(missing) {}

// Returns null when there is nothing to draw. Data changed in a mesh after its upload does not
// reach the existing copy, since only address and owner are compared.
const GlMesh* GlMeshCache::Find(const MeshRenderer& renderer) {
  const std::shared_ptr<const Mesh>& own = renderer.mesh;
  if (!own) return nullptr;
  const Mesh* source = own->empty() ? art_.FindMesh(own->name()) : own.get();
  if (!source) {
    missing_.Note("mesh " + own->name() + ": not in the baked art, not drawn");
    return nullptr;
  }
  auto found = entries_.find(source);
  if (found != entries_.end()) {
    // An own mesh freed and another allocated at the same address must not reuse the copy.
    if (source == own.get() && found->second.owner.lock() != own) {
      entries_.erase(found);
    } else {
      return found->second.gpu.get();
    }
  }
  Entry entry;
  if (source == own.get()) {
    entry.own = true;
    entry.owner = own;
  }
  // A mesh that fails is still stored, with a null copy, so later requests return null from the
  // cache without checking it again.
  if (IndicesFit(*source)) {
    entry.gpu = Upload(*source);
  } else {
    missing_.Note("mesh " + source->name() + ": a triangle names a vertex it lacks, not drawn");
  }
  return entries_.insert_or_assign(source, std::move(entry)).first->second.gpu.get();
}

// Removes the copies of own meshes whose last shared owner is gone. Pointers that Find returned
// for those meshes are invalid afterwards.
void GlMeshCache::DropUnused() {
  std::erase_if(entries_,
                [](const auto& item) { return item.second.own && item.second.owner.expired(); });
}

}  // namespace engine
