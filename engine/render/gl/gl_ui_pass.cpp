/*
 * Turns a UI draw list into GL draw calls. Draw uploads the whole list once, then walks its
 * commands in order, joins neighbours that share state, and sets stencil, texture and program
 * before each draw call. Masks are counted in the stencil buffer, so a push, its content and its
 * pop must keep their order in the list. Veils are not drawn: passing one changes the shade
 * uniform in all three programs for the commands after it.
 */
#include "engine/render/gl/gl_ui_pass.h"

#include <cstddef>
#include <string>
#include <string_view>

#include "engine/render/gl/gl_handover.h"
#include "engine/render/gl/gl_texture.h"

namespace engine {
namespace {

// vEdge carries the outline width in x and the smoothing in y, which only the text program reads.
// With 0.2 and 0.05, its outline fades in over distances 0.25 to 0.35 and its fill over 0.45 to
// 0.55.
constexpr const char* kVertexShader = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aOutlineColor;
layout(location = 4) in float aOutlineWidth;
layout(location = 5) in float aSmoothing;
uniform mat4 uTransform;
out vec2 vUv;
out vec4 vColor;
out vec4 vOutlineColor;
out vec2 vEdge;
void main() {
  vUv = aUv;
  vColor = aColor;
  vOutlineColor = aOutlineColor;
  vEdge = vec2(aOutlineWidth, aSmoothing);
  gl_Position = uTransform * vec4(aPosition, 0.0, 1.0);
}
)";

// One program per kind of draw, each without branches: a software rasteriser runs every
// instruction of a shader for every pixel. Colours arrive premultiplied; each program shades its
// colour by the screen's veil (see VeilShade).
constexpr std::string_view kFragmentHead = R"(
in vec2 vUv;
in vec4 vColor;
in vec4 vOutlineColor;
in vec2 vEdge;
uniform sampler2D uTexture;
layout(location = 0) out vec4 fragColor;
)";

constexpr std::string_view kPlainBody = R"(
void main() {
  fragColor = Veiled(vColor);
}
)";

constexpr std::string_view kPictureBody = R"(
void main() {
  fragColor = Veiled(texture(uTexture, vUv) * vColor);
}
)";

// Distance-field text: the page's red channel is the distance, 0.5 on the glyph's edge.
constexpr std::string_view kTextBody = R"(
void main() {
  float d = texture(uTexture, vUv).r;
  float s = max(vEdge.y, 0.001);
  float fill = smoothstep(0.5 - s, 0.5 + s, d);
  if (vEdge.x <= 0.0) {
    fragColor = Veiled(vColor * fill);
  } else {
    float outline = smoothstep(0.5 - vEdge.x - s, 0.5 - vEdge.x + s, d);
    fragColor = Veiled(mix(vOutlineColor, vColor, fill) * max(fill, outline));
  }
}
)";

// Commands join only if the second one's indices start where the first one's end: 0 to 5 and 6 to
// 17 become one run of 18. Mask commands never join, since each changes the stencil that later
// commands are tested against.
bool SameBatch(const UiDrawCommand& a, const UiDrawCommand& b) {
  return a.texture == b.texture && a.page == b.page && a.stencil == UiDrawCommand::Stencil::Draw &&
         b.stencil == UiDrawCommand::Stencil::Draw && a.maskDepth == b.maskDepth &&
         a.firstIndex + a.indexCount == b.firstIndex;
}

}  // namespace

std::unique_ptr<GlUiPass> GlUiPass::Create(const std::vector<GlTexture>& picturePages,
                                           const GlTexture& fontPage, GlHandover& handover,
                                           std::string* error) {
  Programs programs;
  // The order here fixes the indices BindTexture uses: 0 plain, 1 picture, 2 text.
  const std::string_view bodies[] = {kPlainBody, kPictureBody, kTextBody};
  for (size_t i = 0; i < programs.size(); ++i) {
    const std::string fragment =
        std::string(kFragmentHead) + std::string(kVeilGlsl) + std::string(bodies[i]);
    programs[i] = GlShaderProgram::Create("ui", kVertexShader, fragment, error);
    if (!programs[i]) return nullptr;
  }
  return std::unique_ptr<GlUiPass>(
      new GlUiPass(picturePages, fontPage, handover, std::move(programs)));
}

GlUiPass::GlUiPass(const std::vector<GlTexture>& picturePages, const GlTexture& fontPage,
                   GlHandover& handover, Programs programs)
    : picturePages_(picturePages),
      fontPage_(fontPage),
      handover_(handover),
      programs_(std::move(programs)),
      buffer_(sizeof(UiVertex), {{0, 2, GL_FLOAT, offsetof(UiVertex, position)},
                                 {1, 2, GL_FLOAT, offsetof(UiVertex, uv)},
                                 {2, 4, GL_UNSIGNED_BYTE, offsetof(UiVertex, color)},
                                 {3, 4, GL_UNSIGNED_BYTE, offsetof(UiVertex, outlineColor)},
                                 {4, 1, GL_FLOAT, offsetof(UiVertex, outlineWidth)},
                                 {5, 1, GL_FLOAT, offsetof(UiVertex, smoothing)}}) {}

void GlUiPass::Draw(const UiDrawList& list, const glm::mat4& transform, bool depthTested,
                    RenderStats& stats, const std::vector<bool>* hidden) {
  if (list.commands.empty() || list.indices.empty()) return;
  buffer_.Upload(list.vertices.data(), list.vertices.size(), list.indices);
  for (const auto& program : programs_) {
    program->Use();
    program->Set("uTransform", transform);
    program->Set("uTexture", 0);
  }
  glEnable(GL_BLEND);
  glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  if (depthTested) {
    glEnable(GL_DEPTH_TEST);
  } else {
    glDisable(GL_DEPTH_TEST);
  }
  // What lies below the list's veils is shaded by them, and the veils are not drawn.
  size_t veilsPassed = 0;
  // Looks only at the next veil not yet passed, so `list.veils` must be in rising command order;
  // one out of order would hold up all the veils after it.
  auto isVeil = [&](size_t i) {
    return veilsPassed < list.veils.size() && list.veils[veilsPassed].command == i;
  };
  SetVeilUniform(VeilShade::Of(list.veils, 0, veil_).packed());
  const size_t count = list.commands.size();
  // `hidden` is read without a bounds check, so it needs an entry for every command. A hidden veil
  // still counts as passed in the loop below.
  auto drawn = [&](size_t i) { return !isVeil(i) && !(hidden && (*hidden)[i]); };
  for (size_t i = 0; i < count;) {
    if (!drawn(i)) {
      if (isVeil(i)) {
        ++veilsPassed;
        SetVeilUniform(VeilShade::Of(list.veils, veilsPassed, veil_).packed());
      }
      ++i;
      continue;
    }
    UiDrawCommand batch = list.commands[i];
    size_t next = i + 1;
    // Stopping at a veil keeps the whole batch under one shade, as the uniform cannot change
    // within a draw call.
    while (next < count && drawn(next) && SameBatch(batch, list.commands[next])) {
      batch.indexCount += list.commands[next].indexCount;
      ++next;
    }
    i = next;
    if (batch.indexCount == 0 || batch.firstIndex + batch.indexCount > list.indices.size()) {
      continue;
    }
    SetStencil(batch);
    if (!BindTexture(batch)) continue;
    // The last argument is a byte offset into the bound index buffer: firstIndex 6 gives byte 24.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(batch.indexCount), GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(batch.firstIndex * sizeof(uint32_t)));
    ++stats.drawCalls;
    stats.triangles += static_cast<int>(batch.indexCount / 3);
    handover_.Drew();
  }
  // The last command may have been a mask, which leaves colour writes off; later passes and clears
  // would then write no colour.
  glDisable(GL_STENCIL_TEST);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glDepthMask(GL_TRUE);
  glBindVertexArray(0);
}

void GlUiPass::SetStencil(const UiDrawCommand& command) {
  using Stencil = UiDrawCommand::Stencil;
  // Outside any mask the stencil is not looked at, which costs nothing on a software rasteriser.
  if (command.stencil == Stencil::Draw && command.maskDepth == 0) {
    glDisable(GL_STENCIL_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    return;
  }
  glEnable(GL_STENCIL_TEST);
  glStencilMask(0xFF);
  // Only pixels already at this command's depth are touched. A push at depth 0 raises them to 1,
  // where content with maskDepth 1 passes; overlapping triangles cannot raise a pixel twice, since
  // it no longer equals 0. The pop must carry depth 1 to bring them back to 0.
  glStencilFunc(GL_EQUAL, command.maskDepth, 0xFF);
  if (command.stencil == Stencil::Draw) {
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    return;
  }
  glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
  const GLenum change = command.stencil == Stencil::PushMask ? GL_INCR : GL_DECR;
  // A mask hidden behind a mesh still clips: the stencil changes whatever the depth says.
  glStencilOp(GL_KEEP, change, change);
}

void GlUiPass::SetVeilUniform(const glm::vec4& packed) {
  for (const auto& program : programs_) {
    program->Use();
    program->Set("uVeil", packed);
  }
  // The loop leaves the last program bound, so the remembered one no longer holds. Draw also
  // relies on this reset at its start, because other passes bind their own programs between lists.
  inUse_ = nullptr;
}

void GlUiPass::Use(const GlShaderProgram& program) {
  if (inUse_ == &program) return;
  program.Use();
  inUse_ = &program;
}

// Binds to unit 0, where Draw points uTexture, and picks the matching program. False means there
// is nothing valid to draw with, such as a page outside `picturePages_`, and Draw skips the batch.
bool GlUiPass::BindTexture(const UiDrawCommand& command) {
  using Texture = UiDrawCommand::Texture;
  switch (command.texture) {
    case Texture::None:
      Use(*programs_[0]);
      return true;
    case Texture::Picture:
      if (command.page < 0 || command.page >= static_cast<int>(picturePages_.size())) {
        return false;
      }
      picturePages_[command.page].Bind(0);
      Use(*programs_[1]);
      return true;
    case Texture::Font:
      fontPage_.Bind(0);
      Use(*programs_[2]);
      return true;
  }
  return false;
}

}  // namespace engine
