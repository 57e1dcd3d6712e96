#include "engine/render/gl/gl_renderer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/render/baked_art.h"
#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/mask.h"
#include "engine/ui/rect_transform.h"
#include "tests/engine/render/gl/gl_window_fixture.h"
#include "tests/engine/storage/log_capture.h"

namespace engine::testing {
namespace {

// A cube two units across with a normal per face and white vertex colours.
std::shared_ptr<Mesh> Cube() {
  auto mesh = std::make_shared<Mesh>("test_cube");
  const glm::vec3 normals[] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
  for (const glm::vec3& n : normals) {
    // u must not be parallel to the normal: the x faces take the y axis and the others the x axis.
    // The cross product then gives the second direction in the face.
    const glm::vec3 u = std::abs(n.x) > 0 ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
    const glm::vec3 v = glm::cross(n, u);
    // Read before the corners are added, so the indices refer to this face's own four vertices.
    // Corners are not shared between faces because each needs its own normal, which makes 24
    // vertices.
    const auto base = static_cast<uint32_t>(mesh->vertices.size());
    for (const glm::vec2 corner :
         {glm::vec2(-1, -1), glm::vec2(1, -1), glm::vec2(1, 1), glm::vec2(-1, 1)}) {
      mesh->vertices.push_back(n + u * corner.x + v * corner.y);
      mesh->normals.push_back(n);
    }
    // Two triangles per face, wound so that the cross product of their edges points along the
    // normal. Six faces make the 12 triangles that the statistics are checked against.
    mesh->triangles.insert(mesh->triangles.end(),
                           {base, base + 1, base + 2, base, base + 2, base + 3});
  }
  return mesh;
}

// Art with one page: "blue" (opaque blue), "dot" (opaque white) and "ring" (half transparent),
// and a font whose one glyph '1' is solid.
std::shared_ptr<BakedArt> TestArt() {
  auto art = std::make_shared<BakedArt>();
  AtlasPage page;
  page.width = 64;
  page.height = 16;
  // Columns 0 to 15 are blue, 16 to 31 white and the rest grey at alpha 128, matching the x
  // offsets of the three pictures added below.
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 64; ++x) {
      glm::u8vec4 texel = x < 16   ? glm::u8vec4(0, 0, 255, 255)
                          : x < 32 ? glm::u8vec4(255, 255, 255, 255)
                                   : glm::u8vec4(64, 64, 64, 128);
      page.pixels.insert(page.pixels.end(), {texel.x, texel.y, texel.z, texel.w});
    }
  }
  art->AddPicturePage(std::move(page));
  art->AddPicture("blue", {0, 0, 0, 16, 16, glm::vec4(0)});
  art->AddPicture("dot", {0, 16, 0, 16, 16, glm::vec4(0)});
  art->AddPicture("ring", {0, 32, 0, 16, 16, glm::vec4(0)});
  FontAtlas font;
  font.pixelSize = 32;
  font.spread = 4;
  font.ascent = 24;
  font.lineHeight = 40;
  // One channel and 8 x 8 = 64 bytes, all at full value, so the glyph is solid.
  font.page = {8, 8, 1, std::vector<uint8_t>(64, 255)};
  font.glyphs['1'] = {0, 0, 8, 8, {0, 8}, 10};
  art->SetFont(std::move(font));
  return art;
}

// Holds a scene ready to draw: a camera five units in front of a red cube at the origin on a black
// background. Members are destroyed in reverse order, so the renderer goes before the engine and
// the art it was created with.
class GlRendererTest : public GlWindowTest {
 protected:
  void SetUp() override {
    GlWindowTest::SetUp();
    // A fatal failure in the base SetUp only returns from that function, so without this check the
    // renderer would be created without a working window.
    if (HasFatalFailure()) return;
    std::string error;
    renderer = GlRenderer::Create(art, &error);
    ASSERT_NE(renderer, nullptr) << error;
    // Makes the engine's screen the same size as the drawn area, so WorldToScreenPoint gives
    // pixels that can be sampled directly.
    engine.SetScreenSize({kWidth, kHeight});
    engine.SetQualityLevel(3);

    GameObject& eye = world.CreateObject("camera");
    eye.SetTag(Camera::kMainCameraTag);
    eye.transform().SetPosition({0, 0, -5});  // looking down +z at the origin
    camera = &eye.AddComponent<Camera>();
    camera->backgroundColor = {0, 0, 0, 1};

    GameObject& box = world.CreateObject("cube");
    cube = &box.AddComponent<MeshRenderer>();
    cube->mesh = Cube();
    cube->material = std::make_shared<Material>("red", glm::vec4(1, 0, 0, 1));
  }

  GameObject& ScreenCanvas(int sortingOrder = 0) {
    GameObject& object = world.CreateObject("canvas");
    object.AddComponent<Canvas>().sortingOrder = sortingOrder;
    return object;
  }
  // An image with its bottom-left corner at `min` of the reference canvas (1080 x 1920).
  Image& AddImage(GameObject& parent, glm::vec2 min, glm::vec2 size, glm::vec4 color,
                  const char* picture = nullptr) {
    GameObject& object = world.CreateObject("image", &parent.transform());
    auto& rect = object.AddComponent<RectTransform>();
    // With the anchors and the pivot all at the parent's bottom-left corner, anchoredPosition is
    // the image's own corner and sizeDelta its full size.
    rect.anchorMin = rect.anchorMax = rect.pivot = {0, 0};
    rect.anchoredPosition = min;
    rect.sizeDelta = size;
    Image& image = object.AddComponent<Image>();
    image.color = color;
    // Without a picture the image has no sprite and is drawn as a plain rectangle in its colour.
    if (picture) image.sprite = std::make_shared<const Sprite>(picture);
    return image;
  }
  // Renders one frame and reads it back. By default the game area fills the drawable; a larger
  // drawable with an offset origin leaves bars around it. No engine time passes here.
  Screenshot Draw(glm::ivec2 drawable = {kWidth, kHeight}, glm::ivec2 origin = {0, 0}) {
    renderer->Render(engine, drawable, origin, {kWidth, kHeight});
    return renderer->ReadPixels();
  }

  std::shared_ptr<BakedArt> art = TestArt();
  Engine engine;
  World& world = engine.world();
  std::unique_ptr<GlRenderer> renderer;
  Camera* camera = nullptr;
  MeshRenderer* cube = nullptr;
};

constexpr glm::ivec2 kCentre{GlWindowTest::kWidth / 2, GlWindowTest::kHeight / 2};

TEST_F(GlRendererTest, TheLitCubeShowsItsFaceInShadeAndTheBackgroundAroundIt) {
  const Screenshot shot = Draw();
  ASSERT_EQ(shot.width, kWidth);
  ASSERT_EQ(shot.rgba.size(), static_cast<size_t>(kWidth * kHeight * 4));
  // The face toward the camera (normal -z) gets ambient 0.45 plus 0.55 of its wrapped light:
  // n.l = 0.27, wrapped (0.27 + 0.5) / 1.5.
  const glm::ivec4 face = At(shot, kCentre.x, kCentre.y);
  // (0.2683 + 0.5) / 1.5 is about 0.512, so the brightness is 0.45 + 0.55 * 0.512 = 0.73, or about
  // 187 of 255. The tolerance of 12 leaves room for rounding.
  EXPECT_NEAR(face.x, 255 * (0.45 + 0.55 * (0.2683 + 0.5) / 1.5), 12) << face.x;
  EXPECT_LT(face.y + face.z, 20);
  EXPECT_EQ(At(shot, 5, 5), glm::ivec4(0, 0, 0, 255)) << "background";
  EXPECT_GT(renderer->stats().drawCalls, 0);
  EXPECT_EQ(renderer->stats().triangles, 12);

  auto unlit = std::make_shared<Material>("flat", glm::vec4(0, 1, 0, 1));
  // An unlit material skips the shading, so the colour can be compared exactly.
  unlit->lit = false;
  cube->material = unlit;
  EXPECT_EQ(At(Draw(), kCentre.x, kCentre.y), glm::ivec4(0, 255, 0, 255));
}

TEST_F(GlRendererTest, ScreenImagesLieWhereTheCanvasPlacesThemAndTheFieldFillsTheSides) {
  GameObject& canvas = ScreenCanvas();
  AddImage(canvas, {0, 0}, {540, 480}, {0, 1, 0, 1});               // bottom left, plain
  AddImage(canvas, {540, 1440}, {540, 480}, {1, 1, 1, 1}, "blue");  // top right, a picture
  AddImage(canvas, {0, 1440}, {540, 480}, {1, 1, 1, 1}, "absent");  // a missing picture
  LogCapture log;
  // A wider drawable: the game area sits in the middle, the field's view either side of it.
  const int bar = 40;
  const Screenshot shot = Draw({kWidth + 2 * bar, kHeight}, {bar, 0});
  EXPECT_EQ(At(shot, bar + 50, kHeight - 40), glm::ivec4(0, 255, 0, 255)) << "rows from the top";
  EXPECT_EQ(At(shot, bar + 160, 40), glm::ivec4(0, 0, 255, 255));
  EXPECT_EQ(At(shot, bar + 50, 40), glm::ivec4(255, 0, 255, 255)) << "magenta stand-in";
  const glm::ivec4 field = At(shot, bar + kWidth - 20, kHeight / 2);
  EXPECT_NE(field, glm::ivec4(30, 27, 46, 255));
  EXPECT_EQ(At(shot, 10, 100), field) << "the field beside the area, not ink";
  EXPECT_EQ(At(shot, kWidth + 2 * bar - 10, 300), field);
  EXPECT_GT(At(shot, bar + kCentre.x, kCentre.y).x, 100) << "the cube between the images";
  EXPECT_FALSE(log.Find({"absent"}).empty());
}

TEST_F(GlRendererTest, AnOpaquePageHidesTheSceneAndTheCanvasesBelowIt) {
  AddImage(ScreenCanvas(0), {0, 0}, {1080, 1920}, {0, 1, 0, 1});
  GameObject& page = ScreenCanvas(5);
  Image& cover = AddImage(page, {0, 0}, {1080, 1920}, {0, 0, 1, 1});
  AddImage(page, {0, 0}, {100, 100}, {1, 1, 1, 1});
  Screenshot shot = Draw();
  EXPECT_EQ(At(shot, kCentre.x, kCentre.y), glm::ivec4(0, 0, 255, 255));
  EXPECT_EQ(renderer->stats().drawCalls, 1) << "only the page: no meshes, no canvas below";
  EXPECT_EQ(renderer->stats().triangles, 4);

  // A page seen through is no cover; the full green canvas below it still hides the cube.
  CanvasGroup& group = page.AddComponent<CanvasGroup>();
  group.alpha = 0.5f;
  shot = Draw();
  const glm::ivec4 centre = At(shot, kCentre.x, kCentre.y);
  EXPECT_NEAR(centre.y, 128, 2);
  EXPECT_NEAR(centre.z, 128, 2);
  // The see-through sheet is a veil: shaded into the canvas below rather than drawn.
  EXPECT_EQ(renderer->stats().triangles, 4);
  // Nor is a nearly opaque colour, or a picture with see-through pixels.
  group.alpha = 1;
  cover.color.w = 0.99f;
  AddImage(page, {0, 0}, {1080, 1920}, {1, 1, 1, 1}, "ring");
  Draw();
  EXPECT_EQ(renderer->stats().triangles, 6) << "both canvases but the veil, still no cube";
}

// Veils are left out and what lies below them shaded: the field, its clear colour, the screen
// canvases below (the field beside the game area too); what lies above them all is untouched.
// Drawn again a unit short of the canvas edge, the same sheets are blended on top as any image,
// and the picture must be the same.
TEST_F(GlRendererTest, VeilsShadeWhatLiesBelowThemAsBlendingThemOnTopWould) {
  camera->backgroundColor = {0.2f, 0.4f, 0.6f, 1};
  GameObject& below = ScreenCanvas(0);
  AddImage(below, {0, 0}, {540, 480}, {0, 1, 0, 1});
  AddImage(below, {0, 1440}, {540, 480}, {1, 1, 1, 1}, "ring");
  GameObject& page = ScreenCanvas(5);
  Image& lower = AddImage(page, {0, 0}, {1080, 1920}, {0.8f, 0.1f, 0.3f, 0.7f}, "dot");
  AddImage(page, {540, 0}, {540, 480}, {1, 1, 1, 1}, "blue");  // between the veils
  GameObject& top = ScreenCanvas(7);
  Image& upper = AddImage(top, {0, 0}, {1080, 1920}, {0.1f, 0.9f, 0.2f, 0.4f});
  AddImage(top, {540, 1440}, {540, 480}, {1, 1, 1, 1}, "dot");  // above them all
  const int bar = 40;
  const Screenshot shaded = Draw({kWidth + 2 * bar, kHeight}, {bar, 0});
  const int shadedTriangles = renderer->stats().triangles;

  for (Image* veil : {&lower, &upper}) {
    veil->rectTransform()->anchoredPosition = {1, 1};
    veil->rectTransform()->sizeDelta = {1078, 1918};
  }
  const Screenshot blended = Draw({kWidth + 2 * bar, kHeight}, {bar, 0});
  EXPECT_EQ(renderer->stats().triangles, shadedTriangles + 4) << "the sheets drawn this time";
  const glm::ivec2 spots[] = {
      {bar + kCentre.x, kCentre.y},       // the lit cube
      {bar + kWidth - 20, kHeight / 2},   // the clear colour
      {bar + 50, kHeight - 40},           // plain green below
      {bar + 50, 40},                     // a see-through picture below
      {bar + kWidth - 50, kHeight - 40},  // a picture between the veils
      {bar + kWidth - 50, 40},            // a picture above them
  };
  for (const glm::ivec2 spot : spots) {
    SCOPED_TRACE(::testing::Message() << spot.x << "," << spot.y);
    const glm::ivec4 want = At(blended, spot.x, spot.y);
    const glm::ivec4 got = At(shaded, spot.x, spot.y);
    for (int c = 0; c < 4; ++c) EXPECT_NEAR(got[c], want[c], 2) << c;
  }
  EXPECT_EQ(At(shaded, bar + kWidth - 50, 40), glm::ivec4(255, 255, 255, 255));
  // The sheets cover the game area only, but their shade falls on the whole field, its sides too.
  EXPECT_EQ(At(shaded, 10, 100), At(shaded, bar + kWidth - 20, kHeight / 2));
}

// The field behind an opaque panel is not drawn; beside it the cube is as it was, at full size
// and drawn smaller alike.
TEST_F(GlRendererTest, AnOpaquePanelHidesTheFieldBehindItAndNothingBeside) {
  for (int level : {3, 0}) {
    SCOPED_TRACE(level);
    engine.SetQualityLevel(level);
    GameObject& canvas = ScreenCanvas();
    const glm::ivec2 right{kCentre.x + 10, kCentre.y};
    const glm::ivec4 cubeRight = At(Draw(), right.x, right.y);
    // Over the left half of the game area, so over the left half of the cube.
    AddImage(canvas, {0, 0}, {540, 1920}, {0, 0.5f, 0, 1});
    const Screenshot shot = Draw();
    EXPECT_EQ(At(shot, kCentre.x - 10, kCentre.y), glm::ivec4(0, 128, 0, 255));
    EXPECT_EQ(At(shot, right.x, right.y), cubeRight);
    world.Destroy(canvas);
    world.FlushDestroys();
  }
}

// Pictured and plain meshes draw with programs of their own, and a busy frame reaches the
// rasteriser in parts: every mesh keeps its own look whichever program and part it falls in.
TEST_F(GlRendererTest, ABusyFieldOfPicturedAndPlainMeshesDrawsEveryMeshInItsOwnLook) {
  cube->gameObject().SetActive(false);
  auto unlit = [](const char* name, glm::vec4 colour, const char* picture) {
    auto material = std::make_shared<Material>(name, colour);
    material->lit = false;
    if (picture) material->texture = std::make_shared<const Sprite>(picture);
    return material;
  };
  const std::shared_ptr<Material> looks[] = {unlit("plain", {0, 1, 0, 1}, nullptr),
                                             unlit("pictured", {1, 1, 1, 1}, "blue"),
                                             unlit("unbaked", {1, 1, 1, 1}, "no_such_picture")};
  const glm::ivec4 expected[] = {{0, 255, 0, 255}, {0, 0, 255, 255}, {255, 0, 255, 255}};
  std::vector<glm::vec3> places;
  for (int row = 0; row < 8; ++row) {
    for (int column = 0; column < 6; ++column) {
      GameObject& box = world.CreateObject("box");
      places.push_back({-1.25f + 0.5f * column, -2.1f + 0.6f * row, 0});
      box.transform().SetPosition(places.back());
      box.transform().SetLocalScale(glm::vec3(0.12f));
      auto& renderer = box.AddComponent<MeshRenderer>();
      renderer.mesh = Cube();
      renderer.material = looks[places.size() % 3];
    }
  }
  LogCapture log;
  const Screenshot shot = Draw();
  for (size_t i = 0; i < places.size(); ++i) {
    SCOPED_TRACE(i);
    const glm::vec3 at = camera->WorldToScreenPoint(places[i]);
    EXPECT_EQ(At(shot, static_cast<int>(at.x), static_cast<int>(at.y)), expected[(i + 1) % 3]);
  }
  EXPECT_GE(renderer->stats().handovers, 3);
}

TEST_F(GlRendererTest, EveryQualityLevelDrawsTheSameSceneInTheSamePlace) {
  // The same renderer is kept, so a change of level has to take effect at the next Render.
  for (int level : {0, 2, 3, 5}) {
    SCOPED_TRACE(level);
    engine.SetQualityLevel(level);
    const Screenshot shot = Draw();
    EXPECT_GT(At(shot, kCentre.x, kCentre.y).x, 100);
    // The front face is 4 units away and the half height is 192 pixels, so the cube's edge lies
    // about 0.43 * 192 = 83 pixels from the centre. That puts the sample 70 above inside it and
    // the one 100 above outside.
    EXPECT_EQ(At(shot, 5, 5), glm::ivec4(0, 0, 0, 255));
    // The cube's edge lies about 0.43 of the half-height above the centre.
    EXPECT_GT(At(shot, kCentre.x, kCentre.y - 70).x, 100);
    EXPECT_EQ(At(shot, kCentre.x, kCentre.y - 100).x, 0);
  }
}

TEST_F(GlRendererTest, AMaskClipsItsChildrenToItsShape) {
  // With the cube off, anything outside the mask must be plain background.
  cube->SetEnabled(false);
  GameObject& canvas = ScreenCanvas();
  Image& window = AddImage(canvas, {540, 960}, {270, 480}, {1, 1, 1, 1});
  window.gameObject().AddComponent<Mask>();
  // The offset undoes the window's own position, so the child would cover the entire canvas if it
  // were not clipped.
  AddImage(window.gameObject(), {-540, -960}, {1080, 1920}, {1, 0, 0, 1});
  const Screenshot shot = Draw();
  // The mask spans x 108..162, rows 96..192 from the top.
  EXPECT_EQ(At(shot, 130, 150), glm::ivec4(255, 0, 0, 255)) << "inside the mask";
  // The first sample lies left of the mask and the next one below it; the child covers both
  // places.
  EXPECT_EQ(At(shot, 50, 150), glm::ivec4(0, 0, 0, 255)) << "outside it";
  EXPECT_EQ(At(shot, 130, 250), glm::ivec4(0, 0, 0, 255));
}

TEST_F(GlRendererTest, ParticlesShowTheirPictureAndAMissingOneIsMagentaAndLoggedOnce) {
  cube->SetEnabled(false);
  GameObject& sparks = world.CreateObject("sparks");
  // The object stays inactive while the emitter is filled in, so activation finds the finished
  // settings.
  sparks.SetActive(false);
  auto& emitter = sparks.AddComponent<ParticleSystem>();
  emitter.emissionCount = 1;
  emitter.startLifetime = 10;
  // No speed and no gravity keep the single particle at the origin, in the centre of the picture.
  emitter.look.speed = 0;
  emitter.look.gravity = glm::vec3(0);
  emitter.look.startSize = emitter.look.endSize = 2;
  emitter.look.startColor = emitter.look.endColor = {0, 1, 0, 1};
  emitter.look.sprite = "dot";
  emitter.look.additive = true;
  sparks.SetActive(true);
  // Adding pure green to a black background gives pure green, so the comparison can be exact.
  EXPECT_EQ(At(Draw(), kCentre.x, kCentre.y), glm::ivec4(0, 255, 0, 255)) << "green added";

  // The particle is already alive, so this also checks that the picture is looked up at drawing
  // time.
  emitter.look.sprite = "absent";
  LogCapture log;
  Draw();
  const Screenshot shot = Draw();
  EXPECT_EQ(At(shot, kCentre.x, kCentre.y), glm::ivec4(255, 0, 255, 255));
  // Two frames were drawn with the missing picture, yet only the first may log.
  EXPECT_EQ(log.lines().size(), 1u);
  EXPECT_FALSE(log.Find({"absent", "sparks"}).empty());
}

TEST_F(GlRendererTest, WorldCanvasesHideBehindMeshesAndCanFaceTheCamera) {
  // A board 12 units across, its canvas units one hundredth of a world unit.
  auto board = [&](glm::vec3 position, glm::vec4 color) -> Canvas& {
    GameObject& object = world.CreateObject("board");
    Canvas& canvas = object.AddComponent<Canvas>();
    canvas.renderMode = Canvas::RenderMode::WorldSpace;
    object.AddComponent<RectTransform>().sizeDelta = {1200, 1200};
    object.transform().SetPosition(position);
    // 1200 canvas units * 0.01 = 12 world units, enough to fill the view at the distances used
    // here.
    object.transform().SetLocalScale(glm::vec3(0.01f));
    AddImage(object, {0, 0}, {1200, 1200}, color);
    return canvas;
  };
  // Behind the cube, whose far face is at z 1.
  board({0, 0, 3}, {0, 1, 0, 1});
  Screenshot shot = Draw();
  EXPECT_GT(At(shot, kCentre.x, kCentre.y).x, 100) << "the cube stands in front of the board";
  // 120 pixels above the centre is beyond the cube's edge at about 83, so the board shows there.
  EXPECT_EQ(At(shot, kCentre.x, kCentre.y - 120), glm::ivec4(0, 255, 0, 255)) << "round it";

  // Between the camera at z -5 and the cube's front face at z -1, so it hides the cube as soon as
  // it faces the camera.
  Canvas& edgeOn = board({0, 0, -2}, {0, 0, 1, 1});
  edgeOn.transform().SetEulerAngles({0, 90, 0});
  EXPECT_GT(At(Draw(), kCentre.x, kCentre.y).x, 100) << "seen edge-on it is a line";
  edgeOn.faceCamera = true;
  EXPECT_EQ(At(Draw(), kCentre.x, kCentre.y), glm::ivec4(0, 0, 255, 255)) << "turned to face us";
  // Facing the camera affects only how the board is drawn; its transform must keep the angle that
  // was set.
  EXPECT_EQ(edgeOn.transform().eulerAngles().y, 90) << "drawing turned nothing in the scene";
}

TEST_F(GlRendererTest, AMeshAskingForAShadowDarkensTheGroundAroundItsFeet) {
  art->AddPicture("fx_glow", *art->FindPicture("dot"));
  camera->transform().SetPosition({0, 12, 0});
  camera->transform().SetEulerAngles({90, 0, 0});  // looking straight down
  camera->backgroundColor = {1, 1, 1, 1};
  cube->transform().SetPosition({0, 2, 0});
  // Beside the cube, inside the shadow's reach.
  const glm::vec3 beside = camera->WorldToScreenPoint({1.8f, 0, 0});
  // A point behind the camera would give a meaningless pixel. The cube's top, 9 units below the
  // camera, covers ground 12 units below out to 1 * 12 / 9 = 1.33, so x 1.8 shows the ground and
  // not the cube.
  ASSERT_GT(beside.z, 0);
  const glm::ivec2 pixel(beside.x, beside.y);
  EXPECT_EQ(At(Draw(), pixel.x, pixel.y), glm::ivec4(255, 255, 255, 255)) << "no shadow asked";
  cube->blobShadowRadius = 1.5f;
  const glm::ivec4 shaded = At(Draw(), pixel.x, pixel.y);
  EXPECT_LT(shaded.x, 200);
  EXPECT_GT(shaded.x, 100) << "a soft shadow, not a black one";
  cube->SetEnabled(false);
  // The shadow belongs to the mesh's renderer and has to vanish when that is disabled, even with
  // the radius still set.
  EXPECT_EQ(At(Draw(), pixel.x, pixel.y), glm::ivec4(255, 255, 255, 255)) << "hidden, no shadow";
}

TEST_F(GlRendererTest, ALineIsARibbonOfItsWidthAndColour) {
  cube->SetEnabled(false);
  GameObject& aim = world.CreateObject("aim");
  LineRenderer& line = aim.AddComponent<LineRenderer>();
  line.positions = {{-3, 0, 0}, {3, 0, 0}};
  // At 5 units away a width of 0.5 covers about 17 pixels either side of the centre, so the sample
  // 30 pixels above lies off the ribbon.
  line.startWidth = line.endWidth = 0.5f;
  line.startColor = line.endColor = {1, 1, 0, 1};
  const Screenshot shot = Draw();
  EXPECT_EQ(At(shot, kCentre.x, kCentre.y), glm::ivec4(255, 255, 0, 255));
  EXPECT_EQ(At(shot, kCentre.x, kCentre.y - 30), glm::ivec4(0, 0, 0, 255)) << "beyond its width";
}

// On the left edge below the top corner, which a game keeps for its counters.
TEST_F(GlRendererTest, TheOverlayShowsOnTheLeftEdgeClearOfTheTopCorner) {
  const int plate = static_cast<int>(kHeight * 0.36f) + 8;
  const Screenshot plain = Draw();
  renderer->SetOverlay(true, 16.7);
  const Screenshot shot = Draw();
  EXPECT_NE(At(shot, 8, plate), At(plain, 8, plate));
  EXPECT_EQ(At(shot, 8, 8), At(plain, 8, 8)) << "the top corner is the game's";
  EXPECT_EQ(At(shot, kWidth - 5, kHeight - 5), glm::ivec4(0, 0, 0, 255)) << "only the left edge";
  renderer->SetOverlay(false, 0);
  EXPECT_EQ(At(Draw(), 8, plate), At(plain, 8, plate));
}

}  // namespace
}  // namespace engine::testing
