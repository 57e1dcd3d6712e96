#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include <glm/gtc/type_precision.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace engine {

// Triangle geometry a MeshRenderer draws. The art generators fill it; headless a mesh may be
// only a name.
class Mesh {
 public:
  explicit Mesh(std::string name) : name_(std::move(name)) {}

  const std::string& name() const { return name_; }

 private:
  std::string name_;

 public:
  std::vector<glm::vec3> vertices;
  std::vector<glm::vec3> normals;
  // One per vertex, or empty: where a material has a texture, 0..1 across its picture.
  std::vector<glm::vec2> uvs;
  // One per vertex, or empty for white; multiplied by the material's colour.
  std::vector<glm::u8vec4> colors;
  // Three vertex indices per triangle.
  std::vector<uint32_t> triangles;
  // Runs of `triangles` drawn with the renderer's material slot of the same index; empty means
  // one run of every triangle. A slot without a material draws with slot 0's lighting in white.
  struct Submesh {
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
  };
  std::vector<Submesh> submeshes;

  bool empty() const { return triangles.empty(); }
};

}  // namespace engine
