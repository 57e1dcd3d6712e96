#include "engine/render/trail_renderer.h"

#include <algorithm>
#include <string>

#include "engine/core/debug_log.h"
#include "engine/core/engine.h"
#include "engine/scene/game_object.h"

namespace engine {
namespace {
// Frames that add up to the trail time age a point out, despite rounding in the sum.
constexpr double kTimeSlack = 1e-6;
// A point a frame for a trail's few tenths of a second.
constexpr size_t kTypicalPoints = 64;
}  // namespace

// Room for its points and its place among the trails in play are made with it, so a pooled
// dart that flies again never grows either.
TrailRenderer::TrailRenderer() {
  points_.reserve(kTypicalPoints);
  if (Engine* engine = Engine::CurrentOrNull()) {
    seat_ = &engine->trailRenderers();
    seat_->Seat();
  }
}

TrailRenderer::~TrailRenderer() {
  // The world's own teardown drops objects without taking them out of play first.
  if (isActiveAndEnabled()) engine().trailRenderers().Remove(*this);
  if (seat_) seat_->Unseat();
}

void TrailRenderer::InPlayChanged() {
  engine().trailRenderers().Follow(*this);
}

glm::vec3 TrailRenderer::GetPosition(size_t index) const {
  if (index < points_.size()) return points_[index].position;
  DebugLog::Log("the trail on " + gameObject().name() + " has no point " + std::to_string(index));
  return glm::vec3(0);
}

void TrailRenderer::LateUpdate() {
  const double now = engine().clock().time();
  // Points fade out once they are `time` old; a still object keeps only its newest point.
  std::erase_if(points_,
                [&](const Point& point) { return now - point.laidAt + kTimeSlack >= time; });
  if (!emitting) return;
  const glm::vec3 position = transform().position();
  if (!points_.empty() && glm::distance(points_.back().position, position) < minVertexDistance) {
    points_.back().laidAt = now;
    return;
  }
  points_.push_back({position, now});
}

void TrailRenderer::OnDisable() {
  Clear();
}

}  // namespace engine
