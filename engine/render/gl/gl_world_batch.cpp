/*
 * Draws one batch of world-space triangles per call. Draw uploads the geometry, sets the uniforms
 * of its single program, binds the picture if there is one and issues one draw call. Its blend
 * function expects vertex colours in the premultiplied form that Pack gives.
 */
#include "engine/render/gl/gl_world_batch.h"

#include <cstddef>

#include "engine/render/gl/gl_texture.h"

namespace engine {
namespace {

constexpr const char* kVertexShader = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

constexpr const char* kFragmentHead = R"(
in vec2 vUv;
in vec4 vColor;
uniform int uTextured;
uniform int uRepeat;
uniform vec4 uUvRect;
uniform sampler2D uTexture;
layout(location = 0) out vec4 fragColor;
)";

constexpr const char* kFragmentMain = R"(
void main() {
  vec4 texel = vec4(1.0);
  if (uTextured == 1) {
    vec2 uv = uRepeat == 1 ? fract(vUv) : vUv;
    texel = texture(uTexture, uUvRect.xy + uv * uUvRect.zw);
  }
  fragColor = Veiled(texel * vColor);
}
)";

}  // namespace

std::unique_ptr<GlWorldBatch> GlWorldBatch::Create(std::string* error) {
  const std::string fragment = std::string(kFragmentHead) + std::string(kVeilGlsl) + kFragmentMain;
  auto program = GlShaderProgram::Create("world", kVertexShader, fragment, error);
  if (!program) return nullptr;
  return std::unique_ptr<GlWorldBatch>(new GlWorldBatch(std::move(program)));
}

GlWorldBatch::GlWorldBatch(std::unique_ptr<GlShaderProgram> program)
    : program_(std::move(program)),
      buffer_(sizeof(WorldVertex), {{0, 3, GL_FLOAT, offsetof(WorldVertex, position)},
                                    {1, 2, GL_FLOAT, offsetof(WorldVertex, uv)},
                                    {2, 4, GL_UNSIGNED_BYTE, offsetof(WorldVertex, color)}}) {}

// Straight (1, 0.4, 0, 0.6) packs to (153, 61, 0, 153), or to (153, 61, 0, 0) when additive.
// Clamping first keeps each product within a byte.
glm::u8vec4 GlWorldBatch::Pack(const glm::vec4& color, bool additive) {
  const glm::vec4 clamped = glm::clamp(color, glm::vec4(0), glm::vec4(1));
  const glm::vec4 premultiplied(glm::vec3(clamped) * clamped.w, additive ? 0 : clamped.w);
  return glm::u8vec4(glm::round(premultiplied * 255.0f));
}

void GlWorldBatch::Draw(std::span<const WorldVertex> vertices, std::span<const uint32_t> indices,
                        const WorldTexturing& texturing, const glm::mat4& viewProjection,
                        RenderStats& stats) {
  if (vertices.empty() || indices.empty()) return;
  buffer_.Upload(vertices.data(), vertices.size(), indices);
  program_->Use();
  program_->Set("uViewProjection", viewProjection);
  program_->Set("uTextured", texturing.texture ? 1 : 0);
  program_->Set("uRepeat", texturing.repeat ? 1 : 0);
  program_->Set("uUvRect", texturing.rect.packed());
  program_->Set("uTexture", 0);
  program_->Set("uVeil", veil_.packed());
  if (texturing.texture) texturing.texture->Bind(0);
  glEnable(GL_BLEND);
  // The destination is scaled by one minus alpha, so alpha 0 keeps it whole and the colour is
  // added.
  glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indices.size()), GL_UNSIGNED_INT, nullptr);
  // Depth writes must come back on, since the mask also blocks depth clears.
  glDepthMask(GL_TRUE);
  glBindVertexArray(0);
  ++stats.drawCalls;
  stats.triangles += static_cast<int>(indices.size() / 3);
}

}  // namespace engine
