#pragma once

#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "engine/render/camera.h"
#include "engine/render/gl/gl_handle.h"
#include "engine/render/gl/gl_shader_program.h"
#include "engine/render/renderer.h"

namespace engine {

// The camera's sky: one screen-filling triangle at the far plane, drawn after the opaque meshes
// so the depth test leaves it only the pixels nothing covers (the rasteriser fills those alone,
// not the whole view). The colour follows each pixel's elevation above the horizon.
class GlSkyPass {
 public:
  static std::unique_ptr<GlSkyPass> Create(std::string* error);

  void Draw(const Camera& camera, RenderStats& stats);

 private:
  explicit GlSkyPass(std::unique_ptr<GlShaderProgram> program);

  std::unique_ptr<GlShaderProgram> program_;
  GlVertexArray vertexArray_;
};

}  // namespace engine
