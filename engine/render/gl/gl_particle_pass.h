#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/render/gl/gl_picture_lookup.h"
#include "engine/render/gl/gl_world_batch.h"
#include "engine/render/particle_sim.h"

namespace engine {

class Engine;

// Every emitter's live particles as camera-facing quads with their look's picture. Emitters
// whose pictures share an atlas page go out in one draw; additive ones add light in the same
// draw (their alpha is 0).
class GlParticlePass {
 public:
  GlParticlePass(GlWorldBatch& batch, const GlPictureLookup& pictures,
                 const std::vector<GlTexture>& pages)
      : batch_(batch), pictures_(pictures), pages_(pages) {}

  // `cameraRight` and `cameraUp` span the screen's plane in the world.
  void Draw(Engine& engine, const glm::mat4& viewProjection, glm::vec3 cameraRight,
            glm::vec3 cameraUp, RenderStats& stats);

 private:
  void Flush(int page, const glm::mat4& viewProjection, RenderStats& stats);

  GlWorldBatch& batch_;
  const GlPictureLookup& pictures_;
  const std::vector<GlTexture>& pages_;
  std::vector<SimulatedParticle> particles_;
  std::vector<WorldVertex> vertices_;
  std::vector<uint32_t> indices_;
};

}  // namespace engine
