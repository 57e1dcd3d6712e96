#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/material.h"
#include "engine/scene/component.h"

namespace engine {

// A polyline the game writes: points, width and colour from start to end, and a texture
// offset the game scrolls.
class LineRenderer : public Component {
 public:
  std::vector<glm::vec3> positions;
  // Points in world space, or relative to the object's Transform.
  bool useWorldSpace = true;
  float startWidth = 0.1f;
  float endWidth = 0.1f;
  glm::vec4 startColor{1, 1, 1, 1};
  glm::vec4 endColor{1, 1, 1, 1};
  std::shared_ptr<const Material> material;
  glm::vec2 textureOffset{0, 0};
  glm::vec2 textureScale{1, 1};

  ~LineRenderer() override;

  size_t positionCount() const { return positions.size(); }
  // Grows with points at (0, 0, 0) or drops the last points.
  void SetPositionCount(size_t count) { positions.resize(count); }
  // Past the end only logs.
  void SetPosition(size_t index, const glm::vec3& position);
  // (0, 0, 0) with a log line past the end.
  glm::vec3 GetPosition(size_t index) const;
  // A point in world space, whichever space the points are kept in.
  glm::vec3 GetWorldPosition(size_t index) const;
  // Width and colour at t, from 0 (start) to 1 (end).
  float WidthAt(float t) const;
  glm::vec4 ColorAt(float t) const;

 private:
  void InPlayChanged() override;
};

}  // namespace engine
