#pragma once

#include <memory>
#include <string>

#include <glm/vec4.hpp>

namespace engine {

class Sprite;

// How a mesh is drawn: a colour, an optional texture, lit or unlit, opaque or transparent.
class Material {
 public:
  explicit Material(std::string name, glm::vec4 color = {1, 1, 1, 1})
      : name_(std::move(name)), color(color) {}

  const std::string& name() const { return name_; }

 private:
  std::string name_;

 public:
  glm::vec4 color;
  std::shared_ptr<const Sprite> texture;
  bool lit = true;
  bool transparent = false;
};

}  // namespace engine
