#pragma once

#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "engine/render/camera.h"
#include "engine/render/gl/gl_handle.h"
#include "engine/render/gl/gl_shader_program.h"
#include "engine/render/gl/veil_shade.h"
#include "engine/render/renderer.h"

namespace engine {

// The camera's sky: a band at the far plane from just below the horizon to the view's top,
// drawn after the opaque meshes so the depth test leaves it only the pixels nothing covers.
// The colour follows each pixel's elevation above the horizon; below the band the view keeps
// the clear colour, which a world with a sky sets to its horizon.
class GlSkyPass {
 public:
  static std::unique_ptr<GlSkyPass> Create(std::string* error);

  // Under the screen's veil, as the field is (see VeilShade).
  // `viewAspect`: the viewport's width over height, which may be wider than the game area's.
  void Draw(const Camera& camera, float viewAspect, const VeilShade& veil, RenderStats& stats);

 private:
  explicit GlSkyPass(std::unique_ptr<GlShaderProgram> program);

  std::unique_ptr<GlShaderProgram> program_;
  GlVertexArray vertexArray_;
};

}  // namespace engine
