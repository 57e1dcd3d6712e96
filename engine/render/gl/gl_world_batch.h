#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include <glm/glm.hpp>
#include <glm/gtc/type_precision.hpp>

#include "engine/render/gl/atlas_rect.h"
#include "engine/render/gl/gl_shader_program.h"
#include "engine/render/gl/gl_stream_buffer.h"
#include "engine/render/gl/veil_shade.h"
#include "engine/render/renderer.h"

namespace engine {

class GlTexture;

// A vertex of camera-facing geometry built on the CPU each frame (trails, lines, particles):
// world position, picture uv and premultiplied colour. An alpha of 0 with colour adds light
// instead of covering, so additive and blended particles share one blend mode and one draw.
struct WorldVertex {
  glm::vec3 position;
  glm::vec2 uv;
  glm::u8vec4 color;
};

// How a batch is textured: none (plain colour), or a picture whose 0..1 coordinates map into
// `rect` of `texture`, repeated (a scrolling line) or not.
struct WorldTexturing {
  const GlTexture* texture = nullptr;
  AtlasRect rect;
  bool repeat = false;
};

// Draws such geometry depth-tested without writing depth, premultiplied over what is there.
class GlWorldBatch {
 public:
  static std::unique_ptr<GlWorldBatch> Create(std::string* error);

  void Draw(std::span<const WorldVertex> vertices, std::span<const uint32_t> indices,
            const WorldTexturing& texturing, const glm::mat4& viewProjection, RenderStats& stats);

  // The shade of the screen's veil on everything drawn from now on.
  void SetVeil(const VeilShade& veil) { veil_ = veil; }

  // Premultiplies a straight colour; `additive` drops the alpha so it adds.
  static glm::u8vec4 Pack(const glm::vec4& color, bool additive = false);

 private:
  explicit GlWorldBatch(std::unique_ptr<GlShaderProgram> program);

  std::unique_ptr<GlShaderProgram> program_;
  GlStreamBuffer buffer_;
  VeilShade veil_;
};

}  // namespace engine
