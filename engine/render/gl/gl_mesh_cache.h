#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/render/gl/gl_handle.h"
#include "engine/render/mesh.h"

namespace engine {

class BakedArt;
class MeshRenderer;
class MissingArtLog;

// A mesh on the GPU: interleaved position, normal, picture uv and colour, with its sub-mesh
// runs (always at least one).
struct GlMesh {
  GlVertexArray vertexArray;
  GlBuffer vertexBuffer;
  GlBuffer indexBuffer;
  std::vector<Mesh::Submesh> runs;
  uint32_t indexCount = 0;
};

// Uploads each mesh once, on first draw. A renderer's mesh with its own triangles is drawn as
// it is; a mesh that is only a name is looked up in the baked art. Meshes of the baked art live
// as long as the renderer; own meshes are dropped once nothing else holds them.
class GlMeshCache {
 public:
  GlMeshCache(const BakedArt& art, MissingArtLog& missing);

  // Null (logged once per name) when the mesh has no triangles here or in the baked art.
  const GlMesh* Find(const MeshRenderer& renderer);
  // Releases the GPU copies of own meshes nobody holds any more.
  void DropUnused();

  // Vertex attribute locations every mesh shader declares.
  static constexpr GLuint kPosition = 0, kNormal = 1, kUv = 2, kColor = 3;

 private:
  struct Entry {
    bool own = false;  // the renderer's own mesh rather than one of the baked art
    std::weak_ptr<const Mesh> owner;
    std::unique_ptr<GlMesh> gpu;  // null for a mesh that cannot be drawn
  };
  const BakedArt& art_;
  MissingArtLog& missing_;
  std::unordered_map<const Mesh*, Entry> entries_;
};

}  // namespace engine
