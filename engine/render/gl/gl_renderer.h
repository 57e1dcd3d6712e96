#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/gl/gl_handover.h"
#include "engine/render/gl/gl_mesh_pass.h"
#include "engine/render/gl/gl_particle_pass.h"
#include "engine/render/gl/gl_picture_lookup.h"
#include "engine/render/gl/gl_render_target.h"
#include "engine/render/gl/gl_ribbon_pass.h"
#include "engine/render/gl/gl_shadow_pass.h"
#include "engine/render/gl/gl_sky_pass.h"
#include "engine/render/gl/gl_texture.h"
#include "engine/render/gl/gl_ui_pass.h"
#include "engine/render/gl/gl_world_batch.h"
#include "engine/render/gl/missing_art_log.h"
#include "engine/render/gl/screen_cover.h"
#include "engine/render/gl/screen_occlusion.h"
#include "engine/render/gl/veil_shade.h"
#include "engine/render/renderer.h"
#include "engine/ui/ui_draw_list.h"

namespace engine {

class BakedArt;
class Camera;
class Canvas;

// The OpenGL 3.3 core (and GL ES 3.0) renderer. Each frame: what the field does not cover cleared
// to ink; in the game area, and beside it across the drawable's width, the 3D view through the
// main camera (opaque meshes,
// transparent meshes back to front, world-space canvases, trails, lines, particles), unless an
// opaque screen page hides it; then the screen canvases in sort order; then the debug overlay.
// A veil over the screen (a page's dimming) is not drawn: what lies below it is shaded as it is
// drawn.
// It only reads the scene.
class GlRenderer : public Renderer {
 public:
  // Called as each picture page is on the GPU, so that the art's owner may drop its pixels then
  // rather than hold every page twice.
  using PageUploaded = std::function<void(int page)>;

  // Needs a current GL 3.3 core (or ES 3.0) context; null with the reason otherwise. The picture
  // pages go to the GPU at the detail a game area of `gameArea` pixels draws (full when unknown).
  static std::unique_ptr<GlRenderer> Create(std::shared_ptr<const BakedArt> art, std::string* error,
                                            const PageUploaded& uploaded = {},
                                            glm::ivec2 gameArea = {0, 0});
  // How many times the picture pages can be halved for a game area of that size: pictures are
  // baked at the size the 1080 x 1920 reference draws them, so a game area at most half of it
  // draws none larger than a halved page holds.
  static int PageHalvings(glm::ivec2 gameArea);
  ~GlRenderer() override;

  void Render(Engine& engine, glm::ivec2 drawableSize, glm::ivec2 viewportOrigin,
              glm::ivec2 viewportSize) override;
  RenderStats stats() const override { return stats_; }
  // Reads the back buffer: call it after Render and before the buffers are swapped.
  Screenshot ReadPixels() const override;
  void SetOverlay(bool shown, double frameMilliseconds) override;

 private:
  explicit GlRenderer(std::shared_ptr<const BakedArt> art);
  bool Init(std::string* error, const PageUploaded& uploaded, int halvings);
  // Puts the picture pages on the GPU again at the detail the game area now draws, when that
  // changed (a window made larger or smaller).
  void FitPagesTo(glm::ivec2 gameArea);
  // Where the field is drawn, and the game area within it, in drawable pixels from the bottom
  // left.
  struct FieldView {
    glm::ivec2 origin{0};
    glm::ivec2 size{0};
    glm::ivec2 areaOrigin{0};
    glm::ivec2 areaSize{0};
  };
  FieldView FieldViewFor(glm::ivec2 areaOrigin, glm::ivec2 areaSize) const;
  void DrawScene(Engine& engine, const FieldView& field, const UiRect& screenArea,
                 const VeilShade& shade, RenderStats& stats);
  // Keeps the field from being drawn where the screen's images hide it; the game area's pixels
  // start at `origin`.
  void HideField(const UiRect& screenArea, glm::ivec2 origin, glm::ivec2 size);
  // Every pass that draws the field shades it by `shade`.
  void ShadeField(const VeilShade& shade);
  void DrawWorldCanvases(Engine& engine, const Camera& camera, const glm::mat4& viewProjection,
                         RenderStats& stats);
  void DrawScreenCanvases(Engine& engine, RenderStats& stats);
  void DrawOverlay(RenderStats& stats);

  std::shared_ptr<const BakedArt> art_;
  // The textures come before the passes that keep references to them.
  std::vector<GlTexture> picturePages_;
  int pageHalvings_ = 0;
  std::unique_ptr<GlTexture> fontPage_;
  MissingArtLog missing_;
  GlPictureLookup pictures_;
  // Before the passes, which hand their draws over through it.
  GlHandover handover_;
  std::unique_ptr<GlMeshPass> meshPass_;
  std::unique_ptr<GlUiPass> uiPass_;
  std::unique_ptr<GlWorldBatch> worldBatch_;
  std::unique_ptr<GlRibbonPass> ribbonPass_;
  std::unique_ptr<GlParticlePass> particlePass_;
  std::unique_ptr<GlShadowPass> shadowPass_;
  std::unique_ptr<GlSkyPass> skyPass_;
  GlRenderTarget sceneTarget_;
  ScreenCover cover_;
  UiDrawListBuilder uiBuilder_;
  UiDrawList uiList_;
  UiDrawList worldList_;
  // This frame's root canvases, in lists kept so that a frame allocates nothing for them.
  std::vector<Canvas*> screenCanvases_;
  std::vector<Canvas*> worldCanvases_;
  ScreenOcclusion occlusion_;
  glm::ivec2 drawableSize_{0};
  RenderStats stats_;
  bool overlayShown_ = false;
  double overlayFrameMilliseconds_ = 0;
};

// The factory the app calls once its window has a current GL 3.3 core context with a depth
// buffer and 8 stencil bits.
std::unique_ptr<Renderer> CreateGlRenderer(std::shared_ptr<const BakedArt> art, std::string* error,
                                           const GlRenderer::PageUploaded& uploaded = {},
                                           glm::ivec2 gameArea = {0, 0});

}  // namespace engine
