/*
 * Holds a line's points and keeps the engine's list of line renderers in step with the component's
 * play state, through Follow on a change and Remove on destruction. An index past the end is
 * logged and then ignored or answered with zero.
 */
#include "engine/render/line_renderer.h"

#include <algorithm>
#include <string>

#include "engine/core/debug_log.h"
#include "engine/core/engine.h"
#include "engine/scene/game_object.h"

namespace engine {

LineRenderer::~LineRenderer() {
  // The world's own teardown drops objects without taking them out of play first.
  if (isActiveAndEnabled()) engine().lineRenderers().Remove(*this);
}

void LineRenderer::InPlayChanged() {
  engine().lineRenderers().Follow(*this);
}

void LineRenderer::SetPosition(size_t index, const glm::vec3& position) {
  if (index >= positions.size()) {
    DebugLog::Log("the line on " + gameObject().name() + " has " +
                  std::to_string(positions.size()) + " points, not a point " +
                  std::to_string(index));
    return;
  }
  positions[index] = position;
}

glm::vec3 LineRenderer::GetPosition(size_t index) const {
  if (index < positions.size()) return positions[index];
  DebugLog::Log("the line on " + gameObject().name() + " has no point " + std::to_string(index));
  return glm::vec3(0);
}

glm::vec3 LineRenderer::GetWorldPosition(size_t index) const {
  // A bad index also goes to GetPosition, so it yields the world origin even for a line kept in
  // local space.
  if (useWorldSpace || index >= positions.size()) return GetPosition(index);
  return transform().TransformPoint(positions[index]);
}

// Widths 0.2 to 0.6 give 0.3 at t = 0.25, and 0.6 for t past 1.
float LineRenderer::WidthAt(float t) const {
  return glm::mix(startWidth, endWidth, std::clamp(t, 0.0f, 1.0f));
}

glm::vec4 LineRenderer::ColorAt(float t) const {
  return glm::mix(startColor, endColor, std::clamp(t, 0.0f, 1.0f));
}

}  // namespace engine
