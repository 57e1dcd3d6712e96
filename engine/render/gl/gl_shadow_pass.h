#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/render/gl/gl_picture_lookup.h"
#include "engine/render/gl/gl_world_batch.h"

namespace engine {

class Engine;

// Soft round shadows on the ground under the meshes that ask for one (`blobShadowRadius`), so
// figures stand on the floor rather than float over it. One draw for all of them, after the
// opaque meshes, so what stands on a shadow hides it.
class GlShadowPass {
 public:
  // The shadows' picture and its darkness, ink at a third.
  static constexpr const char* kPicture = "fx_glow";
  static constexpr glm::vec4 kColor{0.118f, 0.106f, 0.18f, 0.38f};
  // Just above the floor, so the floor never hides them.
  static constexpr float kHeight = 0.03f;

  GlShadowPass(GlWorldBatch& batch, const GlPictureLookup& pictures,
               const std::vector<GlTexture>& pages)
      : batch_(batch), pictures_(pictures), pages_(pages) {}

  void Draw(Engine& engine, const glm::mat4& viewProjection, RenderStats& stats);

 private:
  GlWorldBatch& batch_;
  const GlPictureLookup& pictures_;
  const std::vector<GlTexture>& pages_;
  std::vector<WorldVertex> vertices_;
  std::vector<uint32_t> indices_;
};

}  // namespace engine
