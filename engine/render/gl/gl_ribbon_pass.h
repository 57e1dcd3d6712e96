#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/render/gl/gl_picture_lookup.h"
#include "engine/render/gl/gl_world_batch.h"

namespace engine {

class Engine;
class LineRenderer;
class TrailRenderer;

// Trails and lines as ribbons that turn their flat side to the camera. A trail's width and
// colour go from start to end with each point's age; a line's along its length, with its
// material's picture repeated along it by `textureScale` and scrolled by `textureOffset`.
class GlRibbonPass {
 public:
  GlRibbonPass(GlWorldBatch& batch, const GlPictureLookup& pictures)
      : batch_(batch), pictures_(pictures) {}

  void Draw(Engine& engine, const glm::mat4& viewProjection, glm::vec3 cameraPosition,
            RenderStats& stats);

 private:
  // One point of a ribbon: where, how wide, what colour (straight), and u along it.
  struct Knot {
    glm::vec3 position;
    float width;
    glm::vec4 color;
    float u;
  };
  void DrawTrail(const TrailRenderer& trail, double now, const glm::mat4& viewProjection,
                 RenderStats& stats);
  void DrawLine(const LineRenderer& line, const glm::mat4& viewProjection, RenderStats& stats);
  // Builds the ribbon's quads from `knots_`, with v from vOffset to vOffset + vScale.
  void BuildRibbon(float vOffset, float vScale);

  GlWorldBatch& batch_;
  const GlPictureLookup& pictures_;
  glm::vec3 cameraPosition_{0};
  std::vector<Knot> knots_;
  // Each point's distance along the line, kept between frames.
  std::vector<float> along_;
  std::vector<WorldVertex> vertices_;
  std::vector<uint32_t> indices_;
};

}  // namespace engine
