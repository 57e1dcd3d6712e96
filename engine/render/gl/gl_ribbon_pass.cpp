/*
 * Turns trails and lines into camera-facing strips of triangles and hands them to the shared world
 * batch, one batch draw per ribbon. Draw stores the camera position first, since BuildRibbon reads
 * it from the member. DrawTrail and DrawLine reduce their object to knots_, and BuildRibbon turns
 * those into vertices and indices. The vectors are reused, so one ribbon has to be drawn before
 * the next is built.
 */
#include "engine/render/gl/gl_ribbon_pass.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/render/line_renderer.h"
#include "engine/render/material.h"
#include "engine/render/sprite.h"
#include "engine/render/trail_renderer.h"
#include "engine/scene/game_object.h"

namespace engine {
namespace {

// The material's texturing and tint; a missing picture tints magenta with no texture.
glm::vec4 MaterialLook(const Material* material, const GlPictureLookup& pictures,
                       std::string_view userKind, std::string_view userName,
                       WorldTexturing& texturing) {
  if (!material) return glm::vec4(1);
  if (material->texture &&
      !pictures.Find(material->texture->name(), userKind, userName, texturing)) {
    return GlPictureLookup::kMissingColor;
  }
  return material->color;
}

}  // namespace

void GlRibbonPass::Draw(Engine& engine, const glm::mat4& viewProjection, glm::vec3 cameraPosition,
                        RenderStats& stats) {
  cameraPosition_ = cameraPosition;
  const double now = engine.clock().time();
  for (const TrailRenderer* trail : engine.trailRenderers().inPlay()) {
    DrawTrail(*trail, now, viewProjection, stats);
  }
  for (const LineRenderer* line : engine.lineRenderers().inPlay()) {
    DrawLine(*line, viewProjection, stats);
  }
}

void GlRibbonPass::DrawTrail(const TrailRenderer& trail, double now,
                             const glm::mat4& viewProjection, RenderStats& stats) {
  const size_t count = trail.positionCount();
  // A ribbon needs two points, which also keeps count - 1 below from being zero; a time of zero
  // would divide the ages by zero.
  if (count < 2 || trail.time <= 0) return;
  WorldTexturing texturing;
  const glm::vec4 tint = MaterialLook(trail.material.get(), pictures_, "trail on",
                                      trail.gameObject().name(), texturing);
  knots_.clear();
  for (size_t i = 0; i < count; ++i) {
    // Subtracting in double keeps the age precise when the clock has run for long. A point laid
    // 0.5 s ago on a trail with time 2 gets t = 0.25, so widths 1 to 0 give 0.75.
    const float age = static_cast<float>((now - trail.GetLaidTime(i)) / trail.time);
    // Newest is the start: the head of the streak is the object itself.
    const float t = std::clamp(age, 0.0f, 1.0f);
    knots_.push_back({trail.GetPosition(i), glm::mix(trail.startWidth, trail.endWidth, t),
                      glm::mix(trail.startColor, trail.endColor, t) * tint,
                      static_cast<float>(i) / static_cast<float>(count - 1)});
  }
  BuildRibbon(0, 1);
  batch_.Draw(vertices_, indices_, texturing, viewProjection, stats);
}

void GlRibbonPass::DrawLine(const LineRenderer& line, const glm::mat4& viewProjection,
                            RenderStats& stats) {
  const size_t count = line.positionCount();
  if (count < 2) return;
  WorldTexturing texturing;
  const glm::vec4 tint =
      MaterialLook(line.material.get(), pictures_, "line on", line.gameObject().name(), texturing);
  // With textureScale.x above 1 or an offset, u leaves 0..1, so the picture has to wrap.
  texturing.repeat = true;
  knots_.clear();
  float length = 0;
  std::vector<float>& along = along_;
  along.assign(count, 0);
  glm::vec3 previous = line.GetWorldPosition(0);
  for (size_t i = 1; i < count; ++i) {
    const glm::vec3 point = line.GetWorldPosition(i);
    length += glm::distance(previous, point);
    along[i] = length;
    previous = point;
  }
  for (size_t i = 0; i < count; ++i) {
    // Points at distances 0, 1 and 4 get t = 0, 0.25 and 1; with textureScale.x = 2 and no offset,
    // u = 0, 0.5 and 2. When all points coincide, t goes by index instead of dividing by zero.
    const float t = length > 0 ? along[i] / length : static_cast<float>(i) / (count - 1);
    knots_.push_back({line.GetWorldPosition(i), line.WidthAt(t), line.ColorAt(t) * tint,
                      t * line.textureScale.x + line.textureOffset.x});
  }
  BuildRibbon(line.textureOffset.y, line.textureScale.y);
  batch_.Draw(vertices_, indices_, texturing, viewProjection, stats);
}

void GlRibbonPass::BuildRibbon(float vOffset, float vScale) {
  vertices_.clear();
  indices_.clear();
  const size_t count = knots_.size();
  glm::vec3 lastSide(1, 0, 0);
  for (size_t i = 0; i < count; ++i) {
    const Knot& knot = knots_[i];
    // Inner knots take the direction between both neighbours; the first and last have one, so the
    // clamped index falls back on the knot itself.
    const glm::vec3 tangent =
        knots_[std::min(i + 1, count - 1)].position - knots_[i > 0 ? i - 1 : 0].position;
    // At right angles to both ribbon and view. A tangent (2, 0, 0) with the camera at (0, 0, 5)
    // from the knot gives (0, -10, 0), so the first vertex lies above the knot and the second
    // below.
    glm::vec3 side = glm::cross(tangent, cameraPosition_ - knot.position);
    const float sideLength = glm::length(side);
    // A segment pointing at the camera has no side of its own: keep the last one.
    side = sideLength > 1e-6f ? side / sideLength : lastSide;
    lastSide = side;
    const glm::vec3 half = side * (knot.width * 0.5f);
    const glm::u8vec4 color = GlWorldBatch::Pack(knot.color);
    vertices_.push_back({knot.position - half, {knot.u, vOffset}, color});
    vertices_.push_back({knot.position + half, {knot.u, vOffset + vScale}, color});
    // The first knot has no quad behind it. Knot 2 joins knot 1 with base = 2: triangles 2, 3, 5
    // and 2, 5, 4.
    if (i == 0) continue;
    const auto base = static_cast<uint32_t>(2 * (i - 1));
    indices_.insert(indices_.end(), {base, base + 1, base + 3, base, base + 3, base + 2});
  }
}

}  // namespace engine
