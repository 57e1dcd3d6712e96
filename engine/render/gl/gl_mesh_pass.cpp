#include "engine/render/gl/gl_mesh_pass.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/render/baked_art.h"
#include "engine/render/gl/atlas_rect.h"
#include "engine/render/gl/gl_handover.h"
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
// face: worked out per vertex, it costs the rasteriser nothing per pixel. So do the fog and the
// veil, which are sums of the colour and a tint per unit of alpha: the vertex hands the pixel
// the colour with both applied but for the picture's texel, and what they add per unit of
// alpha. A plain mesh's pixel then only adds the two.
constexpr const char* kVertexShader = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform mat3 uNormalMatrix;
uniform vec4 uUvRect;
uniform vec4 uColor;
uniform int uVertexColors;
uniform int uLit;
uniform int uToon;
uniform vec3 uLightDirection;
uniform float uAmbient;
uniform vec3 uEye;
uniform vec2 uFogRange;
uniform int uFogged;
uniform vec3 uFogColor;
uniform vec4 uVeil;
out vec4 vColor;
out vec3 vTint;
out vec2 vUv;
float Light() {
  if (uLit != 1) return 1.0;
  // Wrapped: faces turned partly away still catch some light, so the sides the battle
  // camera sees (ninjas' backs, monsters' fronts) do not sink into the ambient.
  vec3 normal = normalize(uNormalMatrix * aNormal);
  float diffuse = clamp((dot(normal, uLightDirection) + 0.5) / 1.5, 0.0, 1.0);
  if (uToon == 1) diffuse = diffuse < 0.2 ? 0.0 : (diffuse < 0.65 ? 0.55 : 1.0);
  return uAmbient + (1.0 - uAmbient) * diffuse;
}
void main() {
  vec4 world = uModel * vec4(aPosition, 1.0);
  // By ground distance rather than depth, so the far floor fogs alike across the screen and a
  // taller object fogs as the ground it stands on. Per vertex: the fog varies slowly.
  float fog =
      uFogged == 1 ? smoothstep(uFogRange.x, uFogRange.y, length(world.xz - uEye.xz)) : 0.0;
  vec4 base = uVertexColors == 1 ? uColor * aColor : uColor;
  // Premultiplied, faded by the fog, then kept by the veil.
  vColor = vec4(base.rgb * base.a * Light() * (1.0 - fog) * uVeil.a, base.a);
  vTint = uFogColor * fog * uVeil.a + uVeil.rgb;
  vUv = uUvRect.xy + aUv * uUvRect.zw;
  gl_Position = uViewProjection * world;
}
)";

// Output is premultiplied; the atlas is premultiplied already. Two programs rather than one
// with a switch: a software rasteriser samples the texture for every pixel of a switched
// program, pictured or not, and most of the field is plain colour.
constexpr const char* kPlainFragment = R"(
in vec4 vColor;
in vec3 vTint;
layout(location = 0) out vec4 fragColor;
void main() {
  fragColor = vec4(vColor.rgb + vColor.a * vTint, vColor.a);
}
)";

constexpr const char* kPictureFragment = R"(
in vec4 vColor;
in vec3 vTint;
in vec2 vUv;
uniform sampler2D uTexture;
layout(location = 0) out vec4 fragColor;
void main() {
  vec4 texel = texture(uTexture, vUv);
  float alpha = vColor.a * texel.a;
  fragColor = vec4(vColor.rgb * texel.rgb + alpha * vTint, alpha);
}
)";

// With alpha 1 the colour passes through the shader's premultiplying unchanged.
constexpr glm::vec4 kMissingColor{1, 0, 1, 1};

}  // namespace

// The shader takes the dot product with this vector as a cosine, so it must have length 1: the raw
// vector is about 1.118 long and becomes roughly (-0.36, 0.89, -0.27).
glm::vec3 GlMeshPass::LightDirection() {
  return glm::normalize(glm::vec3(-0.4f, 1, -0.3f));
}

std::unique_ptr<GlMeshPass> GlMeshPass::Create(const BakedArt& art,
                                               const std::vector<GlTexture>& pages,
                                               MissingArtLog& missing, GlHandover& handover,
                                               std::string* error) {
  Programs programs;
  programs.plain = GlShaderProgram::Create("mesh", kVertexShader, kPlainFragment, error);
  if (!programs.plain) return nullptr;
  programs.pictured =
      GlShaderProgram::Create("pictured mesh", kVertexShader, kPictureFragment, error);
  if (!programs.pictured) return nullptr;
  return std::unique_ptr<GlMeshPass>(
      new GlMeshPass(art, pages, missing, handover, std::move(programs)));
}

GlMeshPass::GlMeshPass(const BakedArt& art, const std::vector<GlTexture>& pages,
                       MissingArtLog& missing, GlHandover& handover, Programs programs)
    : art_(art),
      pages_(pages),
      missing_(missing),
      handover_(handover),
      programs_(std::move(programs)),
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
  // A tiled pattern is ground: after what stands on it, whose pixels it then need not shade.
  std::stable_partition(opaque_.begin(), opaque_.end(),
                        [](const Item& item) { return !item.material || !item.material->tiled; });
  // Back to front, ties kept in creation order so the picture does not flicker.
  std::stable_sort(transparent_.begin(), transparent_.end(),
                   [](const Item& a, const Item& b) { return a.depth > b.depth; });
}

void GlMeshPass::SetFog(const Camera::Fog& fog, const glm::vec3& eye) {
  fog_ = fog;
  eye_ = eye;
}

// Needs no sorting, because the depth test settles which surface is in front.
void GlMeshPass::DrawOpaque(const glm::mat4& viewProjection, RenderStats& stats) {
  glDisable(GL_BLEND);
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_TRUE);
  Draw(opaque_, viewProjection, stats);
}

void GlMeshPass::DrawTransparent(const glm::mat4& viewProjection, RenderStats& stats) {
  glEnable(GL_BLEND);
  // The shader has already multiplied colour by alpha, hence GL_ONE: red at alpha 0.5 arrives as
  // (0.5, 0, 0, 0.5) and is added to half of what is there.
  glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glEnable(GL_DEPTH_TEST);
  // Transparent surfaces are still hidden by opaque ones but leave no depth, so they cannot cut
  // out what is drawn after them.
  glDepthMask(GL_FALSE);
  Draw(transparent_, viewProjection, stats);
  // A depth clear obeys this mask too, so it is not left off.
  glDepthMask(GL_TRUE);
}

void GlMeshPass::Draw(const std::vector<Item>& items, const glm::mat4& viewProjection,
                      RenderStats& stats) {
  if (items.empty()) return;
  SetFrame(*programs_.plain, viewProjection);
  SetFrame(*programs_.pictured, viewProjection);
  programs_.pictured->Set("uTexture", 0);
  const GlMesh* bound = nullptr;
  const GlShaderProgram* used = nullptr;
  for (const Item& item : items) {
    if (item.mesh != bound) {
      glBindVertexArray(item.mesh->vertexArray.get());
      bound = item.mesh;
    }
    const Look look = LookOf(item);
    const GlShaderProgram& program = look.picture ? *programs_.pictured : *programs_.plain;
    if (&program != used) {
      program.Use();
      used = &program;
    }
    program.Set("uModel", item.model);
    program.Set("uNormalMatrix", glm::transpose(glm::inverse(glm::mat3(item.model))));
    program.Set("uLit", item.lit ? 1 : 0);
    program.Set("uFogged", fog_.enabled && (!item.material || item.material->fogged) ? 1 : 0);
    SetLook(program, item, look);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(item.run.indexCount), GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(item.run.firstIndex * sizeof(uint32_t)));
    ++stats.drawCalls;
    stats.triangles += static_cast<int>(item.run.indexCount / 3);
    handover_.Drew();
  }
  glBindVertexArray(0);
}

void GlMeshPass::SetFrame(const GlShaderProgram& program, const glm::mat4& viewProjection) const {
  program.Use();
  program.Set("uViewProjection", viewProjection);
  program.Set("uLightDirection", LightDirection());
  program.Set("uAmbient", kAmbient);
  program.Set("uToon", toonBands_ ? 1 : 0);
  program.Set("uEye", eye_);
  program.Set("uFogRange", glm::vec2(fog_.start, std::max(fog_.end, fog_.start + 0.001f)));
  program.Set("uFogColor", glm::vec3(fog_.color));
  program.Set("uVeil", veil_.packed());
}

GlMeshPass::Look GlMeshPass::LookOf(const Item& item) {
  const Material* material = item.material;
  Look look;
  look.color = material ? material->color : glm::vec4(1);
  if (!material || !material->texture) return look;
  const PictureRegion* region = art_.FindPicture(material->texture->name());
  if (region && region->page < static_cast<int>(pages_.size())) {
    look.picture = region;
    return look;
  }
  missing_.Note("picture " + material->texture->name() + ": not in the atlas (material " +
                material->name() + "), drawn magenta");
  look.color = kMissingColor;
  look.vertexColors = false;
  return look;
}

void GlMeshPass::SetLook(const GlShaderProgram& program, const Item& item, const Look& look) {
  if (look.picture) {
    const PictureRegion& region = *look.picture;
    if (item.material->tiled) {
      tiled_.Bind(item.material->texture->name(), region, art_.picturePages()[region.page]);
      // The copy's rows run from the picture's top, as the page's do; it wraps, so no inset.
      program.Set("uUvRect", glm::vec4(0, 1, 1, -1));
    } else {
      pages_[region.page].Bind(0);
      program.Set("uUvRect", AtlasRect::Of(region, art_.picturePages()[region.page]).packed());
    }
  }
  program.Set("uColor", look.color);
  program.Set("uVertexColors", look.vertexColors ? 1 : 0);
}

}  // namespace engine
