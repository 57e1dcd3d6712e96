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
  // Takes the camera's fog; scenery that paints its own haze opts out.
  bool fogged = true;
  // The texture repeats across a large surface, one picture per face (a floor): drawn from its
  // own mipmapped copy, so it does not shimmer far away.
  bool tiled = false;
};

}  // namespace engine
