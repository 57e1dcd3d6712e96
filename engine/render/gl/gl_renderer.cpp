/*
 * Draws a whole frame with OpenGL by running the passes in a fixed order over shared GL state.
 * Create checks the context, then Init uploads the atlas pages and builds the passes that refer to
 * them. Render lays out the screen's widgets before anything is drawn, because their veils and
 * opaque images decide how the 3D field is shaded and which parts of it can be skipped. The field
 * then goes into the window or through an off-screen target, followed by the widgets and the debug
 * overlay. The drawable's size and the figures of the last frame stay behind for ReadPixels, stats
 * and the next overlay.
 */
#include "engine/render/gl/gl_renderer.h"

#include <chrono>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/engine.h"
#include "engine/render/baked_art.h"
#include "engine/render/camera.h"
#include "engine/render/gl/gl_overlay.h"
#include "engine/render/gl/render_quality.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"

namespace engine {
namespace {

// Ink, #1E1B2E: the bars round the game area and the view without a camera.
constexpr glm::vec4 kLetterbox{30 / 255.0f, 27 / 255.0f, 46 / 255.0f, 1};

// The write masks are opened first because glClear obeys them, and a pass may have left one
// closed. It obeys the scissor as well: while that is on, only its rectangle is cleared.
void ClearTo(const glm::vec4& color) {
  glClearColor(color.x, color.y, color.z, 1);
  glClearDepth(1);
  glClearStencil(0);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glDepthMask(GL_TRUE);
  glStencilMask(0xFF);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

// The version is ten times the major number plus the minor, so 33 means 3.3, and 0 means there is
// no context. `error` may be null.
bool HasUsableContext(std::string* error) {
  const int version = GlVersion();
  const bool usable = GlIsDesktop() ? version >= 33 : version >= 30;
  if (!usable && error) {
    *error = version == 0 ? "the GL renderer needs a current GL context, and there is none"
                          : "the GL renderer needs GL 3.3 core or GL ES 3.0; the context has " +
                                std::to_string(version / 10) + "." + std::to_string(version % 10);
  }
  return usable;
}

// Turns a world-space canvas about its own place so that it lies in the screen's plane.
glm::mat4 FacingCamera(const Transform& canvas, const Transform& camera) {
  // The canvas's own rotation is left out and the camera's put in its place. The scale stands
  // rightmost, so it acts along the canvas's own axes before the turn.
  return glm::translate(glm::mat4(1), canvas.position()) * glm::mat4_cast(camera.rotation()) *
         glm::scale(glm::mat4(1), canvas.lossyScale());
}

}  // namespace

std::unique_ptr<Renderer> CreateGlRenderer(std::shared_ptr<const BakedArt> art, std::string* error,
                                           const GlRenderer::PageUploaded& uploaded,
                                           glm::ivec2 gameArea) {
  return GlRenderer::Create(std::move(art), error, uploaded, gameArea);
}

// Gives one halving at most: a scale factor of 0.5 gives 1, one of 0.6 gives 0. An unknown size
// keeps full detail.
int GlRenderer::PageHalvings(glm::ivec2 gameArea) {
  if (gameArea.x <= 0 || gameArea.y <= 0) return 0;
  return Canvas::ScaleFactor(glm::vec2(gameArea)) <= 0.5f ? 1 : 0;
}

std::unique_ptr<GlRenderer> GlRenderer::Create(std::shared_ptr<const BakedArt> art,
                                               std::string* error, const PageUploaded& uploaded,
                                               glm::ivec2 gameArea) {
  if (!art) {
    if (error) *error = "the GL renderer needs the baked art";
    return nullptr;
  }
  // Checked before Init makes its textures and passes, which need a current context. When Init
  // fails, the half-built renderer is destroyed on return and `error` keeps the reason.
  if (!HasUsableContext(error)) return nullptr;
  std::unique_ptr<GlRenderer> renderer(new GlRenderer(std::move(art)));
  if (!renderer->Init(error, uploaded, PageHalvings(gameArea))) return nullptr;
  return renderer;
}

// Members are initialised in the order the header declares them, so `art_`, `picturePages_` and
// `missing_` must stay above `pictures_` there. `art_` must not be null, which Create has already
// ruled out.
GlRenderer::GlRenderer(std::shared_ptr<const BakedArt> art)
    : art_(std::move(art)),
      pictures_(*art_, picturePages_, missing_),
      cover_(*art_),
      uiBuilder_(*art_) {}

GlRenderer::~GlRenderer() = default;

bool GlRenderer::Init(std::string* error, const PageUploaded& uploaded, int halvings) {
  const std::vector<AtlasPage>& pages = art_->picturePages();
  pageHalvings_ = halvings;
  // Room for every page up front means no texture has to move while the list grows.
  picturePages_.reserve(pages.size());
  for (size_t page = 0; page < pages.size(); ++page) {
    picturePages_.emplace_back(pages[page], halvings);
    if (uploaded) uploaded(static_cast<int>(page));
  }
  AtlasPage font = art_->font().page;
  // Art without a font still gets a texture, so text draws as nothing rather than failing.
  if (font.width <= 0 || font.height <= 0) font = {1, 1, 1, {0}};
  fontPage_ = std::make_unique<GlTexture>(font);
  meshPass_ = GlMeshPass::Create(*art_, picturePages_, missing_, handover_, error);
  if (!meshPass_) return false;
  uiPass_ = GlUiPass::Create(picturePages_, *fontPage_, handover_, error);
  if (!uiPass_) return false;
  worldBatch_ = GlWorldBatch::Create(error);
  if (!worldBatch_) return false;
  // These three passes draw through the one world batch and hold a reference to it, so it has to
  // be made before them. It is also declared before them, and so destroyed after them.
  ribbonPass_ = std::make_unique<GlRibbonPass>(*worldBatch_, pictures_);
  particlePass_ = std::make_unique<GlParticlePass>(*worldBatch_, pictures_, picturePages_);
  shadowPass_ = std::make_unique<GlShadowPass>(*worldBatch_, pictures_, picturePages_);
  skyPass_ = GlSkyPass::Create(error);
  return skyPass_ != nullptr;
}

void GlRenderer::FitPagesTo(glm::ivec2 gameArea) {
  const int halvings = PageHalvings(gameArea);
  // Render calls this each frame, so the usual case must end here without reading a page.
  if (halvings == pageHalvings_) return;
  // One page at a time, each read again and dropped once it is on the GPU. The passes refer to
  // the pages by place, so each is replaced where it stands.
  for (size_t page = 0; page < picturePages_.size(); ++page) {
    AtlasPage pixels;
    std::string error;
    if (!art_->ReadPicturePage(static_cast<int>(page), pixels, &error)) {
      missing_.Note("the picture pages stay as they are: " + error);
      return;
    }
    picturePages_[page] = GlTexture(pixels, halvings);
  }
  // Set only after the last page is replaced. A failed read returns earlier, so the next frame
  // still sees a difference and tries again.
  pageHalvings_ = halvings;
}

void GlRenderer::Render(Engine& engine, glm::ivec2 drawableSize, glm::ivec2 viewportOrigin,
                        glm::ivec2 viewportSize) {
  const auto began = std::chrono::steady_clock::now();
  FitPagesTo(viewportSize);
  RenderStats stats;
  handover_.StartFrame();
  // Stored before any drawing, since FieldViewFor and DrawOverlay read it in this frame and
  // ReadPixels after it.
  drawableSize_ = drawableSize;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_CULL_FACE);
  glDepthFunc(GL_LEQUAL);
  glViewport(0, 0, drawableSize.x, drawableSize.y);
  const bool gameArea = viewportSize.x > 0 && viewportSize.y > 0;
  std::vector<Canvas*>& screens = screenCanvases_;
  // Without a game area the list is not filled again, and would otherwise still hold last frame's
  // canvas pointers.
  screens.clear();
  if (gameArea) Canvas::RootCanvases(engine.world(), Canvas::RenderMode::ScreenSpace, screens);
  const ScreenCover::Result cover = cover_.Find(screens, engine.screenSize());
  // The screen's widgets are laid out first: a veil among them shades the field as it draws.
  uiList_.Clear();
  // Canvases before `firstDrawn` are never laid out, so they add neither commands nor veils to the
  // list.
  for (size_t i = cover.firstDrawn; i < screens.size(); ++i) {
    uiBuilder_.Build(*screens[i], engine.screenSize(), uiList_);
  }
  // Needs the finished list. HideField uses the field rectangles found here, and the UI pass the
  // hidden commands.
  occlusion_.Find(uiList_);
  // A field drawn straight into a window it fills clears all of it: one clear is enough.
  const FieldView field = FieldViewFor(viewportOrigin, viewportSize);
  // True only when DrawScene's own clear reaches the whole window. A scene that is hidden, drawn
  // off-screen or smaller than the drawable leaves pixels that the ink clear must cover.
  const bool fieldFillsWindow = gameArea && !cover.sceneHidden &&
                                !RenderQuality::ForLevel(engine.qualityLevel()).offscreen() &&
                                field.origin == glm::ivec2(0) && field.size == drawableSize;
  if (!fieldFillsWindow) ClearTo(kLetterbox);
  if (gameArea) {
    const UiRect area = screens.empty() ? UiRect{} : screens.front()->Rect(engine.screenSize());
    const VeilShade fieldShade = VeilShade::Of(uiList_.veils, 0, {});
    if (!cover.sceneHidden) {
      DrawScene(engine, field, area, fieldShade, stats);
    }
    // DrawScene leaves the viewport on the whole field or on the off-screen target, so it is set
    // back to the game area for the widgets.
    glViewport(viewportOrigin.x, viewportOrigin.y, viewportSize.x, viewportSize.y);
    if (!screens.empty()) {
      uiPass_->Draw(uiList_, glm::ortho(area.min.x, area.max.x, area.min.y, area.max.y), false,
                    stats, &occlusion_.hiddenCommands());
    }
  }
  // Comes after the widgets are drawn because it empties and reuses `uiList_`. It does not depend
  // on there being a game area.
  if (overlayShown_) DrawOverlay(stats);
  stats.handovers = handover_.parts();
  stats.cpuMilliseconds =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - began).count();
  // Replaced last, because DrawOverlay still reads the previous frame's figures from `stats_`.
  stats_ = stats;
}

// A game area narrower than the drawable (a landscape window) has the field's view beside it:
// the same camera drawn over the drawable's whole width at the area's height.
GlRenderer::FieldView GlRenderer::FieldViewFor(glm::ivec2 areaOrigin, glm::ivec2 areaSize) const {
  // In a drawable 1920 wide, an area 608 wide at x = 656 gives a field from 0 to 1920, while the
  // area's own place is kept. The vertical extent is never changed.
  FieldView field{areaOrigin, areaSize, areaOrigin, areaSize};
  if (areaSize.x > 0 && areaSize.x < drawableSize_.x) {
    field.origin.x = 0;
    field.size.x = drawableSize_.x;
  }
  return field;
}

void GlRenderer::DrawScene(Engine& engine, const FieldView& field, const UiRect& screenArea,
                           const VeilShade& shade, RenderStats& stats) {
  const RenderQuality quality = RenderQuality::ForLevel(engine.qualityLevel());
  bool offscreen = false;
  if (quality.offscreen()) {
    // Rounding could give 0 for a tiny field, which Bind refuses, so each side is at least 1. If
    // Bind still fails, the field is drawn straight into the window.
    const glm::ivec2 scaled =
        glm::max(glm::ivec2(1), glm::ivec2(glm::round(glm::vec2(field.size) * quality.scale)));
    offscreen = sceneTarget_.Bind(scaled, quality.samples);
  }
  glm::ivec2 areaOrigin = field.areaOrigin;
  glm::ivec2 areaSize = field.areaSize;
  if (offscreen) {
    glViewport(0, 0, sceneTarget_.size().x, sceneTarget_.size().y);
    // Moves the game area into the target's pixels, which start at the field's corner. For a field
    // 1920 wide drawn at half size, an area at x = 656 and 608 wide lands at 328 and is 304 wide.
    const glm::vec2 ratio = glm::vec2(sceneTarget_.size()) / glm::vec2(field.size);
    areaOrigin = glm::ivec2(glm::round(glm::vec2(field.areaOrigin - field.origin) * ratio));
    areaSize = glm::ivec2(glm::round(glm::vec2(field.areaSize) * ratio));
  } else {
    // Straight into the window: only the field's part is cleared to the camera's colour.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(field.origin.x, field.origin.y, field.size.x, field.size.y);
    glEnable(GL_SCISSOR_TEST);
    glScissor(field.origin.x, field.origin.y, field.size.x, field.size.y);
  }
  const Camera* camera = Camera::main();
  // The clear is opaque, whatever the camera's alpha.
  const glm::vec4 background = camera ? camera->backgroundColor : kLetterbox;
  // The clear does not pass through any shader, so the veil is worked into its colour here. It
  // must come before HideField, whose near depths it would wipe out.
  ClearTo(shade.Apply(glm::vec4(glm::vec3(background), 1)));
  ShadeField(shade);
  HideField(screenArea, areaOrigin, areaSize);
  if (camera) {
    // Taken from the field rather than the scaled target, whose rounded sides could have a
    // slightly different shape.
    const float viewAspect = static_cast<float>(field.size.x) / static_cast<float>(field.size.y);
    const glm::mat4 view = camera->worldToCameraMatrix();
    const glm::mat4 viewProjection = camera->projectionMatrix(viewAspect) * view;
    const Transform& eye = camera->transform();
    // The opaque meshes go first to fill the depth buffer. What blends comes after them and the
    // sky, since blending needs the colours behind it to be there already. Without a camera none
    // of this runs and the cleared ink remains.
    meshPass_->Collect(engine, view);
    meshPass_->SetFog(camera->fog, eye.position());
    meshPass_->DrawOpaque(viewProjection, stats);
    handover_.EndPass();
    skyPass_->Draw(*camera, viewAspect, shade, stats);
    shadowPass_->Draw(engine, viewProjection, stats);
    meshPass_->DrawTransparent(viewProjection, stats);
    DrawWorldCanvases(engine, *camera, viewProjection, stats);
    ribbonPass_->Draw(engine, viewProjection, eye.position(), stats);
    particlePass_->Draw(engine, viewProjection, eye.right(), eye.up(), stats);
  }
  handover_.EndPass();
  // The UI pass also draws the screen's widgets and the overlay, which would be darkened too if
  // the field's shade stayed set.
  ShadeField({});
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_DEPTH_TEST);
  // Comes last, once the field is complete. It leaves the window's framebuffer bound, which the
  // widgets drawn next rely on.
  if (offscreen) sceneTarget_.BlitToWindow(field.origin, field.size);
}

// The nearest depth there rejects every fragment of the field before it is shaded.
void GlRenderer::HideField(const UiRect& screenArea, glm::ivec2 origin, glm::ivec2 size) {
  // Relies on ClearTo having just set the depth to 1 and opened the depth mask. With nothing
  // hidden it returns before touching any state.
  if (occlusion_.fieldHidden().empty()) return;
  GLint scissor[4];
  // When the field is drawn straight into the window, the scissor already bounds it, so its box
  // and switch are saved here and put back after the loop.
  glGetIntegerv(GL_SCISSOR_BOX, scissor);
  const GLboolean scissored = glIsEnabled(GL_SCISSOR_TEST);
  glEnable(GL_SCISSOR_TEST);
  glClearDepth(0);
  for (const UiRect& rect : occlusion_.fieldHidden()) {
    const glm::ivec4 pixels = ScreenOcclusion::PixelsInside(rect, screenArea, size);
    if (pixels.z <= 0) continue;
    // The rectangle is relative to the game area, so the area's origin is added: x = 10 in an area
    // at 656 becomes 666.
    glScissor(origin.x + pixels.x, origin.y + pixels.y, pixels.z, pixels.w);
    glClear(GL_DEPTH_BUFFER_BIT);
  }
  glClearDepth(1);
  glScissor(scissor[0], scissor[1], scissor[2], scissor[3]);
  if (!scissored) glDisable(GL_SCISSOR_TEST);
}

// Ribbons, particles and shadows are built on the world batch and need no call of their own. The
// sky gets its shade as an argument to Draw.
void GlRenderer::ShadeField(const VeilShade& shade) {
  meshPass_->SetVeil(shade);
  worldBatch_->SetVeil(shade);
  uiPass_->SetVeil(shade);
}

void GlRenderer::DrawWorldCanvases(Engine& engine, const Camera& camera,
                                   const glm::mat4& viewProjection, RenderStats& stats) {
  Canvas::RootCanvases(engine.world(), Canvas::RenderMode::WorldSpace, worldCanvases_);
  for (const Canvas* canvas : worldCanvases_) {
    // Each canvas has its own matrix, so its list is built and drawn before the next canvas reuses
    // it.
    worldList_.Clear();
    uiBuilder_.Build(*canvas, engine.screenSize(), worldList_);
    const glm::mat4 model = canvas->faceCamera
                                ? FacingCamera(canvas->transform(), camera.transform())
                                : canvas->transform().localToWorldMatrix();
    uiPass_->Draw(worldList_, viewProjection * model, true, stats);
  }
}

void GlRenderer::DrawOverlay(RenderStats& stats) {
  // The overlay is laid out over the whole drawable, not the game area, and the projection below
  // makes one unit one pixel.
  glViewport(0, 0, drawableSize_.x, drawableSize_.y);
  uiList_.Clear();
  // The figures are last frame's: this frame's are still being counted.
  GlOverlay::Build(
      art_->font(),
      GlOverlay::Describe(overlayFrameMilliseconds_, stats_.drawCalls, stats_.triangles),
      glm::vec2(drawableSize_), uiList_);
  uiPass_->Draw(uiList_,
                glm::ortho(0.0f, static_cast<float>(drawableSize_.x), 0.0f,
                           static_cast<float>(drawableSize_.y)),
                false, stats);
}

// Takes effect at the next Render and holds until it is called again.
void GlRenderer::SetOverlay(bool shown, double frameMilliseconds) {
  overlayShown_ = shown;
  overlayFrameMilliseconds_ = frameMilliseconds;
}

// Uses the size of the last Render; before the first one it returns a picture without pixels.
Screenshot GlRenderer::ReadPixels() const {
  Screenshot shot;
  shot.width = drawableSize_.x;
  shot.height = drawableSize_.y;
  if (shot.width <= 0 || shot.height <= 0) return shot;
  const size_t rowBytes = static_cast<size_t>(shot.width) * 4;
  std::vector<uint8_t> bottomUp(rowBytes * shot.height);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  if (GlIsDesktop()) glReadBuffer(GL_BACK);
  // Rows are packed without padding, so each is exactly `rowBytes` long, as the copy below
  // assumes.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, shot.width, shot.height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
  shot.rgba.resize(bottomUp.size());
  // GL counts rows from the bottom; pictures count them from the top.
  for (int y = 0; y < shot.height; ++y) {
    // In a picture three rows high, the top row y = 0 comes from GL's row 2.
    std::copy_n(bottomUp.begin() + static_cast<ptrdiff_t>(rowBytes * (shot.height - 1 - y)),
                rowBytes, shot.rgba.begin() + static_cast<ptrdiff_t>(rowBytes * y));
  }
  return shot;
}

}  // namespace engine
