#include "engine/render/gl/gl_sky_pass.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/transform.h"

namespace engine {
namespace {

// The view ray of each corner, in world axes: the far plane's points are affine in the screen,
// so the rays interpolate exactly and only the elevation is left to the pixel.
constexpr const char* kVertexShader = R"(
uniform vec3 uRight;
uniform vec3 uUp;
uniform vec3 uForward;
uniform float uBottom;
out vec3 vRay;
void main() {
  vec2 corner = vec2(float(gl_VertexID & 1) * 2.0 - 1.0, (gl_VertexID & 2) != 0 ? 1.0 : uBottom);
  vRay = uForward + corner.x * uRight + corner.y * uUp;
  gl_Position = vec4(corner, 1.0, 1.0);
}
)";

constexpr const char* kFragmentHead = R"(
in vec3 vRay;
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform float uTopSlope;
layout(location = 0) out vec4 fragColor;
)";

constexpr const char* kFragmentMain = R"(
void main() {
  float slope = vRay.y / max(length(vRay.xz), 1e-4);
  float t = clamp(slope / uTopSlope, 0.0, 1.0);
  fragColor = Veiled(vec4(mix(uHorizon, uTop, t * (2.0 - t)), 1.0));
}
)";

// Below this the top edge hardly clears the horizon and the gradient would be a hard band.
constexpr float kLeastTopSlope = 0.02f;
// How far below the horizon the band reaches, in clip units: the horizon colour goes on below
// it in the clear, so a margin only has to hide the seam.
constexpr float kBelowHorizon = 0.04f;

// Where the horizon crosses the view's middle column, in clip units from -1 (bottom) to 1.
float HorizonClipY(const glm::vec3& forward, const glm::vec3& up, float halfHeight) {
  const glm::vec3 level = glm::vec3(forward.x, 0, forward.z);
  if (glm::length(level) < 1e-4f) return -1;
  const glm::vec3 ahead = glm::normalize(level);
  const float depth = glm::dot(ahead, forward);
  if (depth <= 1e-4f) return -1;
  return glm::dot(ahead, glm::normalize(up)) / depth / halfHeight;
}

}  // namespace

std::unique_ptr<GlSkyPass> GlSkyPass::Create(std::string* error) {
  const std::string fragment = std::string(kFragmentHead) + std::string(kVeilGlsl) + kFragmentMain;
  auto program = GlShaderProgram::Create("sky", kVertexShader, fragment, error);
  if (!program) return nullptr;
  return std::unique_ptr<GlSkyPass>(new GlSkyPass(std::move(program)));
}

GlSkyPass::GlSkyPass(std::unique_ptr<GlShaderProgram> program)
    : program_(std::move(program)), vertexArray_(NewGlVertexArray()) {}

void GlSkyPass::Draw(const Camera& camera, float viewAspect, const VeilShade& veil,
                     RenderStats& stats) {
  if (!camera.sky.enabled) return;
  const Transform& eye = camera.transform();
  const float halfHeight = std::tan(glm::radians(camera.verticalFieldOfView()) / 2);
  const glm::vec3 right = eye.right() * halfHeight * viewAspect;
  const glm::vec3 up = eye.up() * halfHeight;
  const glm::vec3 forward = eye.forward();
  const glm::vec3 topEdge = forward + up;
  const float topSlope = std::max(
      topEdge.y / std::max(glm::length(glm::vec2(topEdge.x, topEdge.z)), 1e-4f), kLeastTopSlope);
  program_->Use();
  program_->Set("uRight", right);
  program_->Set("uUp", up);
  program_->Set("uForward", forward);
  program_->Set("uTop", glm::vec3(camera.sky.top));
  program_->Set("uHorizon", glm::vec3(camera.sky.horizon));
  program_->Set("uTopSlope", topSlope);
  program_->Set("uVeil", veil.packed());
  const float bottom =
      glm::clamp(HorizonClipY(forward, up, halfHeight) - kBelowHorizon, -1.0f, 1.0f);
  if (bottom >= 1) return;
  program_->Set("uBottom", bottom);
  glDisable(GL_BLEND);
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glBindVertexArray(vertexArray_.get());
  glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
  glBindVertexArray(0);
  glDepthMask(GL_TRUE);
  ++stats.drawCalls;
  stats.triangles += 2;
}

}  // namespace engine
