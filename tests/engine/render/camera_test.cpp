/*
 * Checks the camera's mapping between screen pixels and world points, its matrices, and the choice
 * of the main camera. A screen point is a pixel with y running down, plus a depth along the
 * camera's forward axis as its third component. The conversions are compared with hand-worked
 * points, with each other and with the projection and view matrices, so that what is drawn and
 * what is touched stay in step. Screen size belongs to the engine, so changing it changes what
 * every camera conversion without an explicit size gives. The last tests follow Camera::main() as
 * cameras are tagged, hidden, disabled and destroyed.
 */
#include "engine/render/camera.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/engine.h"
#include "engine/scene/world.h"

namespace engine {
namespace {

// The tolerance holds for each component by itself, so for screen points it covers pixels and
// depth alike.
void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance,
                const std::string& what) {
  EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
  EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
  EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

class CameraTest : public ::testing::Test {
 protected:
  // The returned reference belongs to an object in the engine's world and must not be used once
  // that object has been destroyed and flushed.
  Camera& MakeCamera(const std::string& name, const std::string& tag = "Untagged") {
    GameObject& object = engine.world().CreateObject(name);
    object.SetTag(tag);
    return object.AddComponent<Camera>();
  }

  // New for each test, with a screen of 1080 x 1920 until a test sets another; the expected pixels
  // below rely on that size.
  Engine engine;
};

// A camera behind and above the ninjas, tilted down toward the far end, and one turned aside.
struct Placement {
  glm::vec3 position;
  glm::vec3 euler;
};
const Placement kPlacements[] = {
    {{0, 0, 0}, {0, 0, 0}},
    {{0, 14, -22}, {35, 0, 0}},
    {{3, -2, 5}, {-10, 120, 15}},
};

TEST_F(CameraTest, ScreenCentreLiesOnTheAxisAtTheDepth) {
  Camera& camera = MakeCamera("cam");
  for (const Placement& placement : kPlacements) {
    camera.transform().SetPosition(placement.position);
    camera.transform().SetEulerAngles(placement.euler);
    for (float depth : {0.5f, 10.0f, 32.0f}) {
      // Pixel (540, 960) is the middle of the screen, so only the depth moves the point, straight
      // along forward().
      ExpectNear(camera.ScreenToWorldPoint({540, 960, depth}),
                 placement.position + camera.transform().forward() * depth, 1e-4f,
                 "depth " + std::to_string(depth));
    }
  }
}

TEST_F(CameraTest, WindowCornersLieOnTheFrustumEdges) {
  Camera& camera = MakeCamera("cam");
  camera.fieldOfView = 90;  // half height = depth
  // The portrait window is 0.5625 as wide as it is high; y runs down the window.
  const struct {
    glm::vec2 pixel;
    glm::vec3 world;
  } cases[] = {
      {{0, 0}, {-5.625f, 10, 10}},     {{1080, 0}, {5.625f, 10, 10}},
      {{0, 1920}, {-5.625f, -10, 10}}, {{1080, 1920}, {5.625f, -10, 10}},
      {{810, 480}, {2.8125f, 5, 10}},
  };
  // At depth 10 the half height is 10 and the half width 10 * 0.5625 = 5.625. Pixel (810, 480) is
  // halfway from the centre to the right and top edges, which gives 2.8125 and 5. The z stays 10
  // even at the corners, because depth is measured along the axis and not along the ray.
  for (const auto& c : cases) {
    const std::string what = std::to_string(c.pixel.x) + "," + std::to_string(c.pixel.y);
    ExpectNear(camera.ScreenToWorldPoint({c.pixel, 10}), c.world, 1e-4f, what);
    ExpectNear(camera.WorldToScreenPoint(c.world), {c.pixel, 10}, 1e-2f, what);
  }
  // The vertical angle is kept, so the half height stays 10 and the half width grows to 10 * 16 /
  // 9, about 17.8.
  engine.SetScreenSize({1920, 1080});
  ExpectNear(camera.ScreenToWorldPoint({0, 0, 10}), {-10 * 16.0f / 9, 10, 10}, 1e-4f,
             "a landscape window widens the view");
}

TEST_F(CameraTest, ConversionsRoundTrip) {
  Camera& camera = MakeCamera("cam");
  camera.fieldOfView = 40;
  for (const Placement& placement : kPlacements) {
    camera.transform().SetPosition(placement.position);
    camera.transform().SetEulerAngles(placement.euler);
    // The last point lies outside the window on purpose: the conversions must not clamp to the
    // screen.
    for (const glm::vec3 screen : {glm::vec3(0, 0, 1), glm::vec3(123, 1700, 32),
                                   glm::vec3(1080, 960, 7.5f), glm::vec3(-200, 2500, 50)}) {
      const glm::vec3 world = camera.ScreenToWorldPoint(screen);
      ExpectNear(camera.WorldToScreenPoint(world), screen, 1e-2f, "screen round trip");
      ExpectNear(camera.ScreenToWorldPoint(camera.WorldToScreenPoint(world)), world, 1e-3f,
                 "world round trip");
    }
  }
}

TEST_F(CameraTest, PointsBehindOrBesideTheCameraHaveNoScreenPlace) {
  Camera& camera = MakeCamera("cam");
  camera.transform().SetPosition({0, 0, -9});
  EXPECT_LT(camera.WorldToScreenPoint({0, 0, -12}).z, 0) << "behind reads as negative depth";
  // At depth 0 the perspective division has no answer, so the result falls back to the screen's
  // centre with z 0.
  ExpectNear(camera.WorldToScreenPoint({4, 1, -9}), {540, 960, 0}, 1e-4f, "in the camera plane");
}

TEST_F(CameraTest, MatricesAgreeWithTheConversions) {
  Camera& camera = MakeCamera("cam");
  camera.fieldOfView = 50;
  camera.transform().SetPosition({0, 14, -22});
  camera.transform().SetEulerAngles({35, 10, 0});
  const glm::mat4 viewProjection = camera.projectionMatrix() * camera.worldToCameraMatrix();
  for (const glm::vec3 screen :
       {glm::vec3(540, 960, 32), glm::vec3(100, 300, 5), glm::vec3(1000, 1800, 60)}) {
    const glm::vec4 clip = viewProjection * glm::vec4(camera.ScreenToWorldPoint(screen), 1);
    // Dividing by w gives coordinates from -1 to 1. The checks below turn them into pixels,
    // flipping y because it runs up here and down on the screen.
    const glm::vec3 ndc = glm::vec3(clip) / clip.w;
    EXPECT_NEAR((ndc.x + 1) / 2 * 1080, screen.x, 1e-2f);
    EXPECT_NEAR((1 - ndc.y) / 2 * 1920, screen.y, 1e-2f);
    EXPECT_NEAR(clip.w, screen.z, 1e-3f) << "clip w is the depth";
    // The depths used, 5 to 60, must lie between the near and far planes.
    EXPECT_GT(ndc.z, -1);
    EXPECT_LT(ndc.z, 1);
  }
}

// A shake moves what is drawn and nothing else: touches map through the camera as it stands.
TEST_F(CameraTest, TheDrawnOffsetMovesTheViewAndLeavesTheConversionsAlone) {
  Camera& camera = MakeCamera("cam");
  camera.transform().SetPosition({0, 14, -22});
  camera.transform().SetEulerAngles({35, 0, 0});
  const glm::vec3 screen(300, 700, 20);
  const glm::vec3 world = camera.ScreenToWorldPoint(screen);
  // Taken before the offset is set, as the view to compare the shaken one with.
  const glm::mat4 still = camera.worldToCameraMatrix();
  camera.drawnOffset = {0.5f, -0.25f, 0};
  ExpectNear(camera.ScreenToWorldPoint(screen), world, 1e-5f, "screen to world");
  ExpectNear(camera.WorldToScreenPoint(world), screen, 1e-3f, "world to screen");
  // The drawn view sees the world moved the other way.
  const glm::vec3 shaken = glm::vec3(camera.worldToCameraMatrix() * glm::vec4(world, 1));
  // The offset is subtracted before the view matrix is applied, so it is measured along the
  // world's axes and not the tilted camera's.
  const glm::vec3 moved = glm::vec3(still * glm::vec4(world - camera.drawnOffset, 1));
  ExpectNear(shaken, moved, 1e-4f, "drawn view");
}

// A layout derived from the reference screen does not hang on the window's shape.
TEST_F(CameraTest, AScreenOfAGivenSizeMapsAsAWindowOfThatSizeWould) {
  Camera& camera = MakeCamera("cam");
  camera.transform().SetPosition({0, 14, -22});
  camera.transform().SetEulerAngles({35, 0, 0});
  const glm::vec3 screen(200, 100, 30);
  engine.SetScreenSize({1080, 1920});
  const glm::vec3 reference = camera.ScreenToWorldPoint(screen);
  engine.SetScreenSize({1600, 900});
  // The window is 1600 x 900 by now; the size passed in takes its place for this one call.
  ExpectNear(camera.ScreenToWorldPoint(screen, {1080, 1920}), reference, 1e-4f, "reference");
  // Shows that the window's shape does matter when no size is passed, so the check above is not
  // met by chance.
  EXPECT_GT(glm::distance(camera.ScreenToWorldPoint(screen), reference), 1.0f);
}

// A camera framed on 9:16: a taller screen sees the same width at every depth and more above and
// below; a wider one the same height; the reference itself exactly the set field of view.
TEST_F(CameraTest, AReferenceAspectKeepsTheWidthOnTallerScreens) {
  Camera& camera = MakeCamera("cam");
  camera.fieldOfView = 60;
  camera.referenceAspect = 9.0f / 16.0f;
  camera.transform().SetPosition({0, 8, -24});
  camera.transform().SetEulerAngles({22, 0, 0});
  // Leaves the screen at the given size, and the verticalFieldOfView() checks after each call
  // depend on that.
  const auto corner = [&](glm::vec2 size) {
    engine.SetScreenSize(size);
    return camera.ScreenToWorldPoint({0, 0, 40});
  };
  engine.SetScreenSize({1080, 1920});
  EXPECT_EQ(camera.verticalFieldOfView(), 60.0f);
  const glm::vec3 reference = corner({1080, 1920});
  const glm::vec3 tall = corner({1080, 2400});
  EXPECT_NEAR(tall.x, reference.x, 1e-3f) << "the same width";
  EXPECT_GT(glm::distance(tall, reference), 1.0f) << "more above";
  // 1080 / 2400 = 0.45 is narrower than 0.5625, so the tangent of the half angle grows by 0.5625 /
  // 0.45 = 1.25. From 60 degrees that makes about 71.6.
  EXPECT_GT(camera.verticalFieldOfView(), 60.0f);
  const glm::vec3 wide = corner({1440, 1920});
  EXPECT_EQ(camera.verticalFieldOfView(), 60.0f);
  // The corner is on the left, so seeing more beside means a smaller x. At depth 40 it goes from
  // about -13 to about -17.3.
  EXPECT_LT(wide.x, reference.x - 1.0f) << "a wider screen sees more beside";
  // The conversions agree with each other and with the drawn projection on every shape.
  for (const glm::vec2 size : {glm::vec2(390, 844), glm::vec2(1080, 2400), glm::vec2(600, 800)}) {
    engine.SetScreenSize(size);
    const glm::vec3 world = camera.ScreenToWorldPoint({size.x * 0.3f, size.y * 0.7f, 25});
    const glm::vec3 back = camera.WorldToScreenPoint(world);
    ExpectNear(back, {size.x * 0.3f, size.y * 0.7f, 25}, 1e-2f, "round trip");
    const glm::vec4 clip =
        camera.projectionMatrix() * camera.worldToCameraMatrix() * glm::vec4(world, 1);
    EXPECT_NEAR((clip.x / clip.w + 1) * size.x / 2, back.x, 1e-2f) << "drawn where aimed";
    EXPECT_NEAR((1 - clip.y / clip.w) * size.y / 2, back.y, 1e-2f) << "drawn where aimed";
  }
}

// A viewport wider than the game area (a landscape window's sides) shows the area's picture in
// its middle, unchanged, and more beside it.
TEST_F(CameraTest, AWiderViewportKeepsTheAreasPictureInItsMiddle) {
  Camera& camera = MakeCamera("cam");
  camera.referenceAspect = 9.0f / 16.0f;
  camera.transform().SetEulerAngles({20, 0, 0});
  engine.SetScreenSize({450, 600});
  const glm::vec4 world(3, 1, 30, 1);
  const glm::vec4 area = camera.projectionMatrix() * camera.worldToCameraMatrix() * world;
  const float viewAspect = 1140.0f / 600.0f;
  const glm::vec4 view = camera.projectionMatrix(viewAspect) * camera.worldToCameraMatrix() * world;
  // In viewport pixels from the centre: the same on both.
  EXPECT_NEAR(area.x / area.w * 450 / 2, view.x / view.w * 1140 / 2, 1e-2f);
  EXPECT_NEAR(area.y / area.w, view.y / view.w, 1e-5f);
}

TEST_F(CameraTest, MainPrefersTheTaggedActiveEnabledCamera) {
  // Also shows that cameras of earlier tests are no longer known once their engine is gone.
  EXPECT_EQ(Camera::main(), nullptr);
  Camera& plain = MakeCamera("plain");
  EXPECT_EQ(Camera::main(), &plain) << "the first camera when none is tagged";
  Camera& hiddenMain = MakeCamera("hidden", Camera::kMainCameraTag);
  hiddenMain.gameObject().SetActive(false);
  Camera& disabledMain = MakeCamera("disabled", Camera::kMainCameraTag);
  disabledMain.SetEnabled(false);
  // Two tagged cameras exist, but one is on an inactive object and the other is disabled, so the
  // untagged one still serves.
  EXPECT_EQ(Camera::main(), &plain);
  Camera& tagged = MakeCamera("tagged", Camera::kMainCameraTag);
  EXPECT_EQ(Camera::main(), &tagged);
  // It was created before "tagged", so once active it comes first again; the order of activation
  // plays no part.
  hiddenMain.gameObject().SetActive(true);
  EXPECT_EQ(Camera::main(), &hiddenMain) << "the first tagged one in creation order";
  plain.gameObject().SetActive(false);
  hiddenMain.gameObject().SetActive(false);
  tagged.gameObject().SetActive(false);
  // The disabled camera's object is still active here, so being disabled is enough to rule it out.
  EXPECT_EQ(Camera::main(), nullptr) << "a disabled camera is no fallback";
}

TEST_F(CameraTest, MainForgetsCamerasAsTheyGo) {
  Camera& first = MakeCamera("first", Camera::kMainCameraTag);
  Camera& second = MakeCamera("second", Camera::kMainCameraTag);
  GameObject& spare = engine.world().CreateObject("spare");
  Camera& removed = spare.AddComponent<Camera>();
  engine.world().Destroy(first.gameObject());
  // Destroy only marks the object; the camera stays usable and registered until FlushDestroys.
  EXPECT_EQ(Camera::main(), &first) << "until the end of the frame";
  engine.world().FlushDestroys();
  EXPECT_EQ(Camera::main(), &second);
  spare.RemoveComponent(removed);
  engine.world().Destroy(second.gameObject());
  engine.world().FlushDestroys();
  // Had the removed untagged camera stayed registered, it would be returned here as the fallback,
  // with no tagged one left.
  EXPECT_EQ(Camera::main(), nullptr);
  MakeCamera("left for the engine's own teardown");
}

}  // namespace
}  // namespace engine
