#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/debug_log.h"
#include "engine/core/engine.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/sphere_collider.h"
#include "engine/scene/world.h"

namespace engine {
namespace {

// One collider on its own object; `extent` is a sphere's radius in x or a box's size.
struct Shape {
  bool box = false;
  glm::vec3 extent{0.5f};
  glm::vec3 position{0};
  glm::vec3 euler{0};
  glm::vec3 scale{1};
  glm::vec3 center{0};
  float parentScale = 1;  // the object sits under a parent at the origin with this scale
};

Shape Sphere(float radius, glm::vec3 position) {
  return {false, glm::vec3(radius), position};
}
Shape Box(glm::vec3 size, glm::vec3 position, glm::vec3 euler = glm::vec3(0)) {
  return {true, size, position, euler};
}

struct OverlapCase {
  const char* name;
  Shape a;
  Shape b;
  bool overlaps;
};

Collider& Place(World& world, const Shape& shape) {
  GameObject& object = world.CreateObject("shape");
  if (shape.parentScale != 1) {
    GameObject& parent = world.CreateObject("parent");
    parent.transform().SetLocalScale(glm::vec3(shape.parentScale));
    object.transform().SetParent(&parent.transform(), false);
  }
  object.transform().SetLocalPosition(shape.position);
  object.transform().SetLocalEulerAngles(shape.euler);
  object.transform().SetLocalScale(shape.scale);
  if (shape.box) return object.AddComponent<BoxCollider>(shape.extent, shape.center);
  return object.AddComponent<SphereCollider>(shape.extent.x, shape.center);
}

class Counter : public Component {
 public:
  void OnTriggerEnter(Collider&) override { ++enters; }
  int enters = 0;
};

class OverlapCaseTest : public ::testing::TestWithParam<OverlapCase> {
 protected:
  Engine engine;
};

// Checked both ways round and through a whole step, so the broad phase cannot drop a pair.
TEST_P(OverlapCaseTest, ShapesOverlapExactlyWhenTheyTouch) {
  const OverlapCase& c = GetParam();
  Collider& a = Place(engine.world(), c.a);
  Collider& b = Place(engine.world(), c.b);
  EXPECT_EQ(a.worldShape().Overlaps(b.worldShape()), c.overlaps);
  EXPECT_EQ(b.worldShape().Overlaps(a.worldShape()), c.overlaps);
  auto& counter = a.gameObject().AddComponent<Counter>();
  engine.RunFixedSteps(1);
  EXPECT_EQ(counter.enters, c.overlaps ? 1 : 0);
}

Shape Scaled(Shape shape, glm::vec3 scale) {
  shape.scale = scale;
  return shape;
}
Shape UnderScaledParent(Shape shape, float parentScale) {
  shape.parentScale = parentScale;
  return shape;
}
Shape Centered(Shape shape, glm::vec3 center) {
  shape.center = center;
  return shape;
}

const glm::vec3 kUnit(1);
const glm::vec3 kTurnedY(0, 45, 0);

INSTANTIATE_TEST_SUITE_P(
    Cases, OverlapCaseTest,
    ::testing::Values(
        OverlapCase{"SpheresTouching", Sphere(0.5f, {}), Sphere(0.5f, {1, 0, 0}), true},
        OverlapCase{"SpheresApart", Sphere(0.5f, {}), Sphere(0.5f, {1.01f, 0, 0}), false},
        OverlapCase{"SphereAtBoxFace", Box(kUnit, {}), Sphere(0.3f, {0.79f, 0, 0}), true},
        OverlapCase{"SphereOffBoxFace", Box(kUnit, {}), Sphere(0.3f, {0.81f, 0, 0}), false},
        // Inside the box's bounds on both axes, yet short of its corner.
        OverlapCase{"SphereShortOfBoxCorner", Box(kUnit, {}), Sphere(0.4f, {0.8f, 0.8f, 0}), false},
        OverlapCase{"SphereAtBoxCorner", Box(kUnit, {}), Sphere(0.45f, {0.8f, 0.8f, 0}), true},
        OverlapCase{"SphereAtTurnedBoxEdge", Box(kUnit, {}, kTurnedY), Sphere(0.35f, {1, 0, 0}),
                    true},
        OverlapCase{"SphereBesideUprightBox", Box(kUnit, {}), Sphere(0.35f, {1, 0, 0}), false},
        OverlapCase{"BoxesTouchingFaces", Box(kUnit, {}), Box(kUnit, {1, 0, 0}), true},
        OverlapCase{"BoxesApart", Box(kUnit, {}), Box(kUnit, {1.01f, 0, 0}), false},
        OverlapCase{"TurnedBoxEdgeIntoFace", Box(kUnit, {}), Box(kUnit, {1.2f, 0, 0}, kTurnedY),
                    true},
        OverlapCase{"TurnedBoxEdgeShortOfFace", Box(kUnit, {}), Box(kUnit, {1.25f, 0, 0}, kTurnedY),
                    false},
        // Diamond-section rods crossing at right angles: only the axis across both is separating.
        OverlapCase{"CrossedRodsTouching", Box({4, 0.2f, 0.2f}, {}, {45, 0, 0}),
                    Box({0.2f, 0.2f, 4}, {0, 0.25f, 0}, {0, 0, 45}), true},
        OverlapCase{"CrossedRodsApart", Box({4, 0.2f, 0.2f}, {}, {45, 0, 0}),
                    Box({0.2f, 0.2f, 4}, {0, 0.3f, 0}, {0, 0, 45}), false},
        // A sphere's radius grows with the largest axis of the scale, whichever way it points.
        OverlapCase{"StretchedSphereAlongStretch", Scaled(Sphere(0.5f, {}), {1, 3, 1}),
                    Sphere(0.5f, {0, 1.9f, 0}), true},
        OverlapCase{"StretchedSphereAcrossStretch", Scaled(Sphere(0.5f, {}), {1, 3, 1}),
                    Sphere(0.5f, {1.9f, 0, 0}), true},
        OverlapCase{"StretchedSphereOutOfReach", Scaled(Sphere(0.5f, {}), {1, 3, 1}),
                    Sphere(0.5f, {0, 2.1f, 0}), false},
        OverlapCase{"StretchedBoxReaching", Scaled(Box(kUnit, {}), {4, 1, 1}),
                    Sphere(0.5f, {2.4f, 0, 0}), true},
        OverlapCase{"StretchedBoxShort", Scaled(Box(kUnit, {}), {4, 1, 1}),
                    Sphere(0.5f, {2.6f, 0, 0}), false},
        // Under a parent scaled 2: the child sits at x 2 with radius 1.
        OverlapCase{"ParentScaledSphere", UnderScaledParent(Sphere(0.5f, {1, 0, 0}), 2),
                    Sphere(0.5f, {3.4f, 0, 0}), true},
        OverlapCase{"ParentScaledSphereShort", UnderScaledParent(Sphere(0.5f, {1, 0, 0}), 2),
                    Sphere(0.5f, {3.6f, 0, 0}), false},
        // An offset centre turns with the object: 90 degrees about y takes +x to -z.
        OverlapCase{"OffsetCentreTurned", Centered(Box(kUnit, {}, {0, 90, 0}), {1, 0, 0}),
                    Sphere(0.3f, {0, 0, -1.7f}), true},
        OverlapCase{"OffsetCentreNotLeftBehind", Centered(Box(kUnit, {}, {0, 90, 0}), {1, 0, 0}),
                    Sphere(0.3f, {1, 0, 0}), false}),
    [](const auto& info) { return std::string(info.param.name); });

// A shape is placed from the object's Transform; for a centre at the origin the kept world
// position stands in for the conversion, and must agree with it, broken placements included.
struct Placement {
  const char* name;
  Shape shape;
  glm::quat rotation{1, 0, 0, 0};  // set after the shape's own angles when not the identity
};

class PlacementTest : public ::testing::TestWithParam<Placement> {
 protected:
  Engine engine;
};

TEST_P(PlacementTest, AShapeSitsWhereItsTransformPutsItsCentre) {
  const Placement& placement = GetParam();
  Collider& collider = Place(engine.world(), placement.shape);
  Transform& transform = collider.transform();
  if (placement.rotation != glm::quat(1, 0, 0, 0)) transform.SetLocalRotation(placement.rotation);
  (void)transform.position();  // read first, so a kept value is what the shape meets
  const glm::vec3 expected = transform.TransformPoint(placement.shape.center);
  const WorldShape shape = collider.worldShape();
  const bool finite = std::isfinite(expected.x) && std::isfinite(expected.y) &&
                      std::isfinite(expected.z) && shape.finite();
  EXPECT_EQ(shape.finite(), finite);
  if (finite) {
    EXPECT_TRUE(shape.center() == expected);
  }
}

const float kNaN = std::numeric_limits<float>::quiet_NaN();

Shape WithScale(Shape shape, glm::vec3 scale) {
  shape.scale = scale;
  return shape;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PlacementTest,
    ::testing::Values(
        Placement{"SphereAtTheOrigin", Sphere(0.5f, {})},
        Placement{"SphereMoved", Sphere(0.5f, {1.5f, -0.25f, 3})},
        Placement{"SphereTurnedUnderAScaledParent",
                  [] {
                    Shape shape = Sphere(0.5f, {1, 2, 0});
                    shape.euler = {0, 30, 10};
                    shape.parentScale = 3;
                    return shape;
                  }()},
        Placement{"BoxTurnedWithAnOffsetCentre",
                  [] {
                    Shape shape = Box({1, 2, 1}, {-1, 0, 4}, {0, 90, 0});
                    shape.center = {1, 0.5f, 0};
                    return shape;
                  }()},
        // The largest axis of such a scale can still read finite; the centre cannot.
        Placement{"SphereWithANaNScale", WithScale(Sphere(0.5f, {1, 0, 0}), {1, kNaN, 1})},
        Placement{"SphereWithANaNRotation", Sphere(0.5f, {1, 0, 0}), glm::quat(kNaN, 0, 0, 0)}),
    [](const auto& info) { return std::string(info.param.name); });

class OverlapSphereTest : public ::testing::Test {
 protected:
  GameObject& At(const std::string& name, glm::vec3 position) {
    GameObject& object = world.CreateObject(name);
    object.transform().SetPosition(position);
    object.AddComponent<SphereCollider>(0.5f);
    return object;
  }
  std::vector<std::string> Query(glm::vec3 center, float radius) {
    std::vector<std::string> names;
    for (Collider* c : engine.physics().OverlapSphere(center, radius)) {
      names.push_back(c->gameObject().name());
    }
    return names;
  }

  Engine engine;
  World& world = engine.world();
};

TEST_F(OverlapSphereTest, FindsActiveCollidersInCreationOrderNotByDistance) {
  At("far", {2.4f, 0, 0});
  At("near", {0.5f, 0, 0});
  At("outside", {2.6f, 0, 0});
  At("inactive", {0, 0, 0}).SetActive(false);
  At("disabled", {0, 0, 0}).GetComponent<SphereCollider>()->SetEnabled(false);
  GameObject& doomed = At("doomed", {0, 0, 0});
  world.Destroy(doomed);  // still there until the frame ends, but already out of play
  At("solid", {0, -1, 0}).GetComponent<SphereCollider>()->SetTrigger(false);
  world.CreateObject("box").AddComponent<BoxCollider>(glm::vec3(1), glm::vec3(0, 0, 2.5f));
  EXPECT_EQ(Query({0, 0, 0}, 2), (std::vector<std::string>{"far", "near", "solid", "box"}));
  EXPECT_EQ(Query({0, 0, 0}, 0), (std::vector<std::string>{"near"}));
}

TEST_F(OverlapSphereTest, BadValuesAreRefusedWithAMessageAndChangeNothing) {
  std::vector<std::string> lines;
  auto previous = DebugLog::SetListener([&](std::string_view line) { lines.emplace_back(line); });
  const float nan = std::numeric_limits<float>::quiet_NaN();

  GameObject& ball = At("ball", {0, 0, 0});
  auto& sphere = *ball.GetComponent<SphereCollider>();
  sphere.SetRadius(-1);
  sphere.SetRadius(nan);
  EXPECT_EQ(sphere.radius(), 0.5f);
  auto& box = world.CreateObject("box").AddComponent<BoxCollider>(glm::vec3(1, -2, 1));
  EXPECT_EQ(box.size(), glm::vec3(1));
  EXPECT_TRUE(Query({0, 0, 0}, -1).empty());
  EXPECT_TRUE(Query({nan, 0, 0}, 1).empty());
  EXPECT_EQ(lines.size(), 5u);

  // A broken position leaves the collider out of physics, reported once, not every step.
  lines.clear();
  ball.transform().SetPosition({nan, 0, 0});
  EXPECT_EQ(Query({0, 0, 0}, 1), (std::vector<std::string>{"box"}));
  engine.RunFixedSteps(3);
  EXPECT_EQ(lines.size(), 1u);
  DebugLog::SetListener(previous);
}

}  // namespace
}  // namespace engine
