#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include <glm/vec3.hpp>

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
  // Three vertex indices per triangle.
  std::vector<uint32_t> triangles;
};

}  // namespace engine
