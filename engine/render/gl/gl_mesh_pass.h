#pragma once

#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/camera.h"
#include "engine/render/gl/gl_mesh_cache.h"
#include "engine/render/gl/gl_shader_program.h"
#include "engine/render/gl/gl_tiled_textures.h"
#include "engine/render/gl/veil_shade.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"

namespace engine {

class BakedArt;
class Engine;
class GlHandover;
class GlTexture;
class Material;
class MissingArtLog;
struct PictureRegion;

// The meshes of the 3D view: opaque ones first, the tiled ground last of them, then transparent
// ones back to front by view depth. Lit materials are flat-shaded by one light from the upper left
// front with an ambient floor (optionally in three toon bands); unlit ones show their colour as it
// is. Vertex colours multiply the material's colour; a material texture is a picture of the
// atlas, the mesh's uvs spanning the picture.
class GlMeshPass {
 public:
  static std::unique_ptr<GlMeshPass> Create(const BakedArt& art,
                                            const std::vector<GlTexture>& pages,
                                            MissingArtLog& missing, GlHandover& handover,
                                            std::string* error);

  // Light toward the source, normalised, and the share of light every face gets.
  static glm::vec3 LightDirection();
  static constexpr float kAmbient = 0.45f;

  // Collects this frame's meshes; call before DrawOpaque / DrawTransparent.
  void Collect(Engine& engine, const glm::mat4& view);
  void DrawOpaque(const glm::mat4& viewProjection, RenderStats& stats);
  void DrawTransparent(const glm::mat4& viewProjection, RenderStats& stats);
  void SetToonBands(bool on) { toonBands_ = on; }
  // The fog of this frame's camera and where that camera stands.
  void SetFog(const Camera::Fog& fog, const glm::vec3& eye);
  // The shade of the screen's veil on everything drawn from now on.
  void SetVeil(const VeilShade& veil) { veil_ = veil; }

 private:
  struct Item {
    const GlMesh* mesh = nullptr;
    Mesh::Submesh run;
    glm::mat4 model{1};
    // Null for a slot without material: white, lit like slot 0.
    const Material* material = nullptr;
    bool lit = true;
    float depth = 0;
  };

  struct Programs {
    std::unique_ptr<GlShaderProgram> plain;
    std::unique_ptr<GlShaderProgram> pictured;
  };
  // How an item's material draws: its colour, and its picture when it has one in the atlas.
  struct Look {
    glm::vec4 color{1};
    const PictureRegion* picture = nullptr;
    bool vertexColors = true;
  };

  GlMeshPass(const BakedArt& art, const std::vector<GlTexture>& pages, MissingArtLog& missing,
             GlHandover& handover, Programs programs);
  void Draw(const std::vector<Item>& items, const glm::mat4& viewProjection, RenderStats& stats);
  void SetFrame(const GlShaderProgram& program, const glm::mat4& viewProjection) const;
  Look LookOf(const Item& item);
  void SetLook(const GlShaderProgram& program, const Item& item, const Look& look);

  const BakedArt& art_;
  const std::vector<GlTexture>& pages_;
  MissingArtLog& missing_;
  GlHandover& handover_;
  Programs programs_;
  GlMeshCache cache_;
  GlTiledTextures tiled_;
  std::vector<Item> opaque_;
  std::vector<Item> transparent_;
  bool toonBands_ = false;
  Camera::Fog fog_;
  glm::vec3 eye_{0};
  VeilShade veil_;
};

}  // namespace engine
