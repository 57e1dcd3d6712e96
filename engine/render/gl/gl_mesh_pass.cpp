#include "engine/render/gl/gl_mesh_pass.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/render/baked_art.h"
#include "engine/render/gl/atlas_rect.h"
#include "engine/render/gl/gl_texture.h"
#include "engine/render/gl/missing_art_log.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/procedural_pose.h"
#include "engine/render/sprite.h"
#include "engine/scene/game_object.h"

namespace engine {
namespace {

// Meshes are flat-shaded (one normal per face), so the light is the same at every vertex of a
// face: worked out per vertex, it costs the rasteriser nothing per pixel.
constexpr const char* kVertexShader = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform mat3 uNormalMatrix;
uniform vec4 uUvRect;
uniform int uLit;
uniform int uToon;
uniform vec3 uLightDirection;
uniform float uAmbient;
uniform vec3 uEye;
uniform vec2 uFogRange;
uniform int uFogged;
out float vLight;
out float vFog;
out vec2 vUv;
out vec4 vColor;
void main() {
  vLight = 1.0;
  if (uLit == 1) {
    // Wrapped: faces turned partly away still catch some light, so the sides the battle
    // camera sees (ninjas' backs, monsters' fronts) do not sink into the ambient.
    vec3 normal = normalize(uNormalMatrix * aNormal);
    float diffuse = clamp((dot(normal, uLightDirection) + 0.5) / 1.5, 0.0, 1.0);
    if (uToon == 1) diffuse = diffuse < 0.2 ? 0.0 : (diffuse < 0.65 ? 0.55 : 1.0);
    vLight = uAmbient + (1.0 - uAmbient) * diffuse;
  }
  vUv = uUvRect.xy + aUv * uUvRect.zw;
  vColor = aColor;
  vec4 world = uModel * vec4(aPosition, 1.0);
  // By ground distance rather than depth, so the far floor fogs alike across the screen and a
  // taller object fogs as the ground it stands on. Per vertex: the fog varies slowly.
  vFog = uFogged == 1 ? smoothstep(uFogRange.x, uFogRange.y, length(world.xz - uEye.xz)) : 0.0;
  gl_Position = uViewProjection * world;
}
)";

// Output is premultiplied; the atlas is premultiplied already.
constexpr const char* kFragmentHead = R"(
in float vLight;
in float vFog;
in vec2 vUv;
in vec4 vColor;
uniform vec4 uColor;
uniform vec3 uFogColor;
uniform int uTextured;
uniform int uVertexColors;
uniform sampler2D uTexture;
layout(location = 0) out vec4 fragColor;
)";

constexpr const char* kFragmentMain = R"(
void main() {
  vec4 base = uColor;
  if (uVertexColors == 1) base *= vColor;
  vec4 texel = uTextured == 1 ? texture(uTexture, vUv) : vec4(1.0);
  float alpha = base.a * texel.a;
  vec3 shaded = base.rgb * vLight * base.a * texel.rgb;
  vec3 fogged = mix(shaded, uFogColor * alpha, vFog);
  fragColor = Veiled(vec4(fogged, alpha));
}
)";

constexpr glm::vec4 kMissingColor{1, 0, 1, 1};

}  // namespace

glm::vec3 GlMeshPass::LightDirection() {
  return glm::normalize(glm::vec3(-0.4f, 1, -0.3f));
}

std::unique_ptr<GlMeshPass> GlMeshPass::Create(const BakedArt& art,
                                               const std::vector<GlTexture>& pages,
                                               MissingArtLog& missing, std::string* error) {
  const std::string fragment = std::string(kFragmentHead) + std::string(kVeilGlsl) + kFragmentMain;
  auto program = GlShaderProgram::Create("mesh", kVertexShader, fragment, error);
  if (!program) return nullptr;
  return std::unique_ptr<GlMeshPass>(new GlMeshPass(art, pages, missing, std::move(program)));
}

GlMeshPass::GlMeshPass(const BakedArt& art, const std::vector<GlTexture>& pages,
                       MissingArtLog& missing, std::unique_ptr<GlShaderProgram> program)
    : art_(art),
      pages_(pages),
      missing_(missing),
      program_(std::move(program)),
      cache_(art, missing),
      tiled_(pages) {}

void GlMeshPass::Collect(Engine& engine, const glm::mat4& view) {
  opaque_.clear();
  transparent_.clear();
  cache_.DropUnused();
  for (MeshRenderer* renderer : engine.meshRenderers().inPlay()) {
    if (!renderer->visible()) continue;
    const GlMesh* mesh = cache_.Find(*renderer);
    if (!mesh) continue;
    const glm::mat4 model = ProceduralPose::DrawMatrix(renderer->gameObject());
    const float depth = -(view * model[3]).z;
    const bool slot0Lit = renderer->material->lit;
    for (size_t slot = 0; slot < mesh->runs.size(); ++slot) {
      const std::shared_ptr<const Material> material = renderer->GetMaterial(slot);
      Item item{mesh, mesh->runs[slot], model, material.get(), material ? material->lit : slot0Lit,
                depth};
      (material && material->transparent ? transparent_ : opaque_).push_back(item);
    }
  }
  // Back to front, ties kept in creation order so the picture does not flicker.
  std::stable_sort(transparent_.begin(), transparent_.end(),
                   [](const Item& a, const Item& b) { return a.depth > b.depth; });
}

void GlMeshPass::SetFog(const Camera::Fog& fog, const glm::vec3& eye) {
  fog_ = fog;
  eye_ = eye;
}

void GlMeshPass::DrawOpaque(const glm::mat4& viewProjection, RenderStats& stats) {
  glDisable(GL_BLEND);
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_TRUE);
  Draw(opaque_, viewProjection, stats);
}

void GlMeshPass::DrawTransparent(const glm::mat4& viewProjection, RenderStats& stats) {
  glEnable(GL_BLEND);
  glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  Draw(transparent_, viewProjection, stats);
  glDepthMask(GL_TRUE);
}

void GlMeshPass::Draw(const std::vector<Item>& items, const glm::mat4& viewProjection,
                      RenderStats& stats) {
  if (items.empty()) return;
  program_->Use();
  program_->Set("uViewProjection", viewProjection);
  program_->Set("uLightDirection", LightDirection());
  program_->Set("uAmbient", kAmbient);
  program_->Set("uToon", toonBands_ ? 1 : 0);
  program_->Set("uTexture", 0);
  program_->Set("uEye", eye_);
  program_->Set("uFogRange", glm::vec2(fog_.start, std::max(fog_.end, fog_.start + 0.001f)));
  program_->Set("uFogColor", glm::vec3(fog_.color));
  program_->Set("uVeil", veil_.packed());
  const GlMesh* bound = nullptr;
  for (const Item& item : items) {
    if (item.mesh != bound) {
      glBindVertexArray(item.mesh->vertexArray.get());
      bound = item.mesh;
    }
    program_->Set("uModel", item.model);
    program_->Set("uNormalMatrix", glm::transpose(glm::inverse(glm::mat3(item.model))));
    program_->Set("uLit", item.lit ? 1 : 0);
    program_->Set("uFogged", fog_.enabled && (!item.material || item.material->fogged) ? 1 : 0);
    SetMaterial(item);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(item.run.indexCount), GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(item.run.firstIndex * sizeof(uint32_t)));
    ++stats.drawCalls;
    stats.triangles += static_cast<int>(item.run.indexCount / 3);
  }
  glBindVertexArray(0);
}

void GlMeshPass::SetMaterial(const Item& item) {
  const Material* material = item.material;
  glm::vec4 color = material ? material->color : glm::vec4(1);
  bool textured = false;
  bool vertexColors = true;
  if (material && material->texture) {
    const PictureRegion* region = art_.FindPicture(material->texture->name());
    if (region && region->page < static_cast<int>(pages_.size())) {
      if (material->tiled) {
        tiled_.Bind(material->texture->name(), *region);
        // The copy's rows run from the picture's top, as the page's do; it wraps, so no inset.
        program_->Set("uUvRect", glm::vec4(0, 1, 1, -1));
      } else {
        pages_[region->page].Bind(0);
        program_->Set("uUvRect",
                      AtlasRect::Of(*region, art_.picturePages()[region->page]).packed());
      }
      textured = true;
    } else {
      missing_.Note("picture " + material->texture->name() + ": not in the atlas (material " +
                    material->name() + "), drawn magenta");
      color = kMissingColor;
      vertexColors = false;
    }
  }
  program_->Set("uColor", color);
  program_->Set("uTextured", textured ? 1 : 0);
  program_->Set("uVertexColors", vertexColors ? 1 : 0);
}

}  // namespace engine
