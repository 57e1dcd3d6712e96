#pragma once

#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/material.h"
#include "engine/scene/component.h"
#include "engine/scene/in_play_index.h"

namespace engine {

// A ribbon behind a moving object: while emitting, the object's world position is recorded
// after each frame's movement, and each point fades out `time` seconds (scaled) after it was
// laid. Deactivating the object clears it, so a pooled object never draws a streak from
// where it was last used.
class TrailRenderer : public Component {
 public:
  float time = 0.5f;
  bool emitting = true;
  // A new point is laid once the object has moved this far from the last one.
  float minVertexDistance = 0.1f;
  float startWidth = 1;
  float endWidth = 0;
  glm::vec4 startColor{1, 1, 1, 1};
  glm::vec4 endColor{1, 1, 1, 0};
  std::shared_ptr<const Material> material;

  TrailRenderer();
  ~TrailRenderer() override;

  void Clear() { points_.clear(); }
  size_t positionCount() const { return points_.size(); }
  // Oldest first; (0, 0, 0) with a log line past the end.
  glm::vec3 GetPosition(size_t index) const;
  // Scaled time at which the point was laid (refreshed while the object stands still); 0 past
  // the end.
  double GetLaidTime(size_t index) const {
    return index < points_.size() ? points_[index].laidAt : 0;
  }

  void LateUpdate() override;
  void OnDisable() override;

 private:
  void InPlayChanged() override;

  struct Point {
    glm::vec3 position;
    double laidAt = 0;
  };
  std::vector<Point> points_;
  // The engine's list of trails in play, holding a seat for this one while it exists.
  InPlayIndex<TrailRenderer>* seat_ = nullptr;
};

}  // namespace engine
