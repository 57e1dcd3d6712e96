#pragma once

#include <string>

#include <glm/vec2.hpp>

namespace engine {

// A picture a UI image shows. The pixels come with the drawing backend; headless it is a name
// and a size.
class Sprite {
 public:
  explicit Sprite(std::string name, glm::vec2 size = {64, 64})
      : name_(std::move(name)), size_(size) {}

  const std::string& name() const { return name_; }
  glm::vec2 size() const { return size_; }

 private:
  std::string name_;
  glm::vec2 size_;
};

}  // namespace engine
