/*
 * Lays one flat quad on the floor under each visible mesh in play with a positive blob radius,
 * then draws them all in a single batch call. The quads share one picture, so one texture serves
 * the whole draw. Vertices and indices are gathered afresh on each call.
 */
#include "engine/render/gl/gl_shadow_pass.h"

#include "engine/core/engine.h"
#include "engine/render/gl/gl_texture.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/transform.h"

namespace engine {

void GlShadowPass::Draw(Engine& engine, const glm::mat4& viewProjection, RenderStats& stats) {
  AtlasRect rect;
  const int page = pictures_.Page(kPicture, "shadows", "", rect);
  // Without the picture there is nothing to draw, and page could not index pages_.
  if (page < 0) return;
  vertices_.clear();
  indices_.clear();
  const glm::u8vec4 color = GlWorldBatch::Pack(kColor);
  for (const MeshRenderer* renderer : engine.meshRenderers().inPlay()) {
    if (renderer->blobShadowRadius <= 0 || !renderer->visible()) continue;
    const Transform& placed = renderer->transform();
    // Height is taken from kHeight instead of the mesh, so a raised mesh keeps its shadow on the
    // floor.
    const glm::vec3 at = placed.position();
    // The glow's edge is soft, so the quad is wider than the shadow it shows; it grows with the
    // figure's scale (a boss, a monster popping in).
    const float half = renderer->blobShadowRadius * placed.lossyScale().x * 1.3f;
    const auto base = static_cast<uint32_t>(vertices_.size());
    // A radius of 0.5 at scale 1 gives half = 0.65, a quad 1.3 wide.
    vertices_.push_back({{at.x - half, kHeight, at.z - half}, rect.Map({0, 0}), color});
    vertices_.push_back({{at.x + half, kHeight, at.z - half}, rect.Map({1, 0}), color});
    vertices_.push_back({{at.x + half, kHeight, at.z + half}, rect.Map({1, 1}), color});
    vertices_.push_back({{at.x - half, kHeight, at.z + half}, rect.Map({0, 1}), color});
    indices_.insert(indices_.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  }
  if (indices_.empty()) return;
  WorldTexturing texturing;
  texturing.texture = &pages_[page];
  batch_.Draw(vertices_, indices_, texturing, viewProjection, stats);
}

}  // namespace engine
