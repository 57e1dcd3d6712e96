/*
 * Turns each emitter's simulated particles into quads in the camera's plane and sends them to the
 * shared world batch. Quads gather in vertices_ and indices_ while successive emitters use the
 * same atlas page; a change of page, or the end of the loop, flushes them. Emitters are not
 * reordered, so pages A, B, A cost three draws.
 */
#include "engine/render/gl/gl_particle_pass.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/render/gl/gl_texture.h"
#include "engine/render/particle_system.h"
#include "engine/scene/game_object.h"

namespace engine {
namespace {
// Batches of particles with no picture draw untextured.
constexpr int kNoPage = -1;
}  // namespace

void GlParticlePass::Draw(Engine& engine, const glm::mat4& viewProjection, glm::vec3 cameraRight,
                          glm::vec3 cameraUp, RenderStats& stats) {
  const double now = engine.clock().time();
  int batchPage = kNoPage;
  vertices_.clear();
  indices_.clear();
  for (const ParticleSystem* system : engine.particleSystems().inPlay()) {
    particles_.clear();
    ParticleSim::Simulate(*system, now, particles_);
    if (particles_.empty()) continue;
    AtlasRect rect;
    const int page =
        pictures_.Page(system->look.sprite, "particles of", system->gameObject().name(), rect);
    // The gathered quads belong to the old page, so they go out before batchPage changes. The
    // first flush may find nothing and returns at once.
    if (page != batchPage) {
      Flush(batchPage, viewProjection, stats);
      batchPage = page;
    }
    const bool additive = system->look.additive;
    for (const SimulatedParticle& particle : particles_) {
      // Both directions are half the size long, so the quad is particle.size wide. At rotation 0
      // `across` is the camera's right; at a quarter turn it is the camera's up.
      const float half = particle.size * 0.5f;
      const float c = std::cos(particle.rotation) * half;
      const float s = std::sin(particle.rotation) * half;
      // The quad's corner directions turned by the particle's rotation in the screen plane.
      const glm::vec3 across = cameraRight * c + cameraUp * s;
      const glm::vec3 upwards = cameraUp * c - cameraRight * s;
      // A missing picture shows magenta but keeps the particle's own alpha, so it still fades.
      const glm::u8vec4 color = GlWorldBatch::Pack(
          page == kNoPage ? GlPictureLookup::kMissingColor * glm::vec4(1, 1, 1, particle.color.w)
                          : particle.color,
          additive);
      const auto base = static_cast<uint32_t>(vertices_.size());
      vertices_.push_back({particle.position - across - upwards, rect.Map({0, 0}), color});
      vertices_.push_back({particle.position + across - upwards, rect.Map({1, 0}), color});
      vertices_.push_back({particle.position + across + upwards, rect.Map({1, 1}), color});
      vertices_.push_back({particle.position - across + upwards, rect.Map({0, 1}), color});
      indices_.insert(indices_.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
  }
  Flush(batchPage, viewProjection, stats);
}

// Empties both lists after drawing, so the next batch's indices start from 0 again.
void GlParticlePass::Flush(int page, const glm::mat4& viewProjection, RenderStats& stats) {
  if (indices_.empty()) return;
  WorldTexturing texturing;
  // The uvs are in the page already.
  if (page != kNoPage) texturing.texture = &pages_[page];
  batch_.Draw(vertices_, indices_, texturing, viewProjection, stats);
  vertices_.clear();
  indices_.clear();
}

}  // namespace engine
