/*
 * Starts the tween shortcuts on a child whose parent is moved, turned and scaled, plays them frame
 * by frame and compares the result with the target. The first part covers moves, rotations,
 * scales, fades and fills, including axes that are animated side by side. The second part covers
 * shakes, first through the transform and then directly on ShakePath, whose swings come from a
 * seeded Random. Durations turn into frames at 60 a second, so a 0.5 s tween is expected to end on
 * frame 30.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/engine.h"
#include "engine/scene/world.h"
#include "engine/tween/shake_path.h"
#include "engine/tween/shortcuts.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "tests/engine/storage/log_capture.h"
#include "tests/engine/tween/tween_fixture.h"

namespace engine::testing {
namespace {

// The tolerance is for values that pass through the parent's transform and back, which costs some
// rounding. Local values are compared exactly elsewhere.
void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// A quaternion and its negative are the same rotation, hence the absolute value. Rounding can lift
// the dot product just above 1, where acos gives NaN, hence the min. The doubling is there because
// quaternions hold half the angle.
float AngleBetween(const glm::quat& a, const glm::quat& b) {
  return glm::degrees(2 * std::acos(std::min(1.0f, std::abs(glm::dot(a, b)))));
}

// A child under a moved, turned and scaled parent, so world and local values differ.
class TweenShortcutTest : public TweenFixture {
 protected:
  TweenShortcutTest() {
    object.transform().SetLocalPosition({10, 0, 0});
    object.transform().SetLocalEulerAngles({0, 30, 0});
    object.transform().SetLocalScale(glm::vec3(2));
    transform.SetLocalPosition({1, 1, 1});
  }

  // Created before the constructor body runs, so the parent is moved with the child already
  // attached, and the child's world position follows.
  GameObject& child = engine.world().CreateObject("child", &object.transform());
  Transform& transform = child.transform();
};

TEST_F(TweenShortcutTest, EachShortcutEndsOnItsTarget) {
  struct Case {
    const char* name;
    // Starting is deferred to the loop, so that each tween begins after the position has been
    // reset and never overlaps another case.
    std::function<Tween()> start;
    std::function<void()> check;
  };
  auto& image = child.AddComponent<Image>();
  auto& text = child.AddComponent<Text>();
  auto& group = child.AddComponent<CanvasGroup>();
  // Read before any case has moved the child. The one-axis world moves compare their two untouched
  // axes with it, which works because the loop restores the same local position.
  const glm::vec3 world = transform.position();
  const std::vector<Case> cases = {
      {"Move",
       [&] {
         return tween::Move(transform, {3, 4, 5}, 0.3f);
       },
       [&] {
         ExpectNear(transform.position(), {3, 4, 5});
       }},
      {"LocalMove",
       [&] {
         return tween::LocalMove(transform, {3, 4, 5}, 0.3f);
       },
       [&] { EXPECT_EQ(transform.localPosition(), glm::vec3(3, 4, 5)); }},
      {"MoveX", [&] { return tween::MoveX(transform, 7, 0.3f); },
       [&] {
         ExpectNear(transform.position(), {7, world.y, world.z});
       }},
      {"MoveY", [&] { return tween::MoveY(transform, 7, 0.3f); },
       [&] {
         ExpectNear(transform.position(), {world.x, 7, world.z});
       }},
      {"MoveZ", [&] { return tween::MoveZ(transform, 7, 0.3f); },
       [&] {
         ExpectNear(transform.position(), {world.x, world.y, 7});
       }},
      {"LocalMoveX", [&] { return tween::LocalMoveX(transform, 7, 0.3f); },
       [&] { EXPECT_EQ(transform.localPosition(), glm::vec3(7, 1, 1)); }},
      {"LocalMoveY", [&] { return tween::LocalMoveY(transform, 7, 0.3f); },
       [&] { EXPECT_EQ(transform.localPosition(), glm::vec3(1, 7, 1)); }},
      {"LocalMoveZ", [&] { return tween::LocalMoveZ(transform, 7, 0.3f); },
       [&] { EXPECT_EQ(transform.localPosition(), glm::vec3(1, 1, 7)); }},
      {"Rotate",
       [&] {
         return tween::Rotate(transform, {0, 90, 0}, 0.3f);
       },
       [&] {
         ExpectNear(transform.eulerAngles(), {0, 90, 0}, 1e-3f);
         // The parent is turned 30 degrees about the same axis, so a world heading of 90 leaves a
         // local one of 60.
         ExpectNear(transform.localEulerAngles(), {0, 60, 0}, 1e-3f);
       }},
      {"LocalRotate",
       [&] {
         return tween::LocalRotate(transform, {20, -90, 5}, 0.3f);
       },
       [&] {
         EXPECT_EQ(transform.localRotation(), EulerToQuat({20, -90, 5}));
       }},
      {"Scale", [&] { return tween::Scale(transform, 3, 0.3f); },
       [&] { EXPECT_EQ(transform.localScale(), glm::vec3(3)); }},
      {"Scale vec3",
       [&] {
         return tween::Scale(transform, {1, 2, 0.5f}, 0.3f);
       },
       [&] { EXPECT_EQ(transform.localScale(), glm::vec3(1, 2, 0.5f)); }},
      {"Fade image", [&] { return tween::Fade(image, 0.25f, 0.3f); },
       [&] { EXPECT_EQ(image.color, Color(1, 1, 1, 0.25f)); }},
      {"Fade text", [&] { return tween::Fade(text, 0.25f, 0.3f); },
       [&] { EXPECT_EQ(text.color, Color(1, 1, 1, 0.25f)); }},
      {"Fade group", [&] { return tween::Fade(group, 0.25f, 0.3f); },
       [&] { EXPECT_EQ(group.alpha, 0.25f); }},
      {"Fill", [&] { return tween::Fill(image, 0.4f, 0.3f); },
       [&] { EXPECT_EQ(image.fillAmount(), 0.4f); }},
      {"Accessors",
       [&] {
         // The child is passed as the owner of the tween, while the value lives in the host and is
         // reached only through the two callables.
         return tween::To(
             child, [&] { return host.value; }, [&](float v) { host.value = v; }, 0.7f, 0.3f);
       },
       [&] { EXPECT_EQ(host.value, 0.7f); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Only the position is reset. Rotation, scale and colours carry over from earlier cases, whose
    // checks look at the end value alone.
    transform.SetLocalPosition({1, 1, 1});
    // OutBack runs past its target, to about 1.09 at half time, so the exact checks prove that the
    // last frame lands on the target itself.
    Tween tween = c.start().SetEase(Ease::OutBack);
    // 0.3 s is 18 frames: still active after 9, ended after 9 more.
    Frames(9);
    EXPECT_TRUE(tween.IsActive());
    Frames(9);
    EXPECT_FALSE(tween.IsActive());
    c.check();
  }
}

TEST_F(TweenShortcutTest, OneAxisMovesLeaveTheOtherAxesToOtherAnimations) {
  // Both tweens write the same position. If either wrote the whole vector, it would undo the
  // other's axis; z has no tween and stays at 1.
  tween::LocalMoveX(transform, 5, 0.5f);
  tween::LocalMoveY(transform, -5, 0.25f);
  Frames(30);
  EXPECT_EQ(transform.localPosition(), glm::vec3(5, -5, 1));
}

TEST_F(TweenShortcutTest, AnchoredMovesTakeOneAxisOfAWidgetAndRefuseAnyOther) {
  GameObject& widget = engine.world().CreateObject("widget");
  auto& rect = widget.AddComponent<RectTransform>();
  rect.anchoredPosition = {10, 20};
  tween::AnchoredMove(rect, 0, 40, 0.5f).SetEase(Ease::Linear);
  tween::AnchoredMove(rect, 1, -20, 0.25f);
  Frames(15);
  // Halfway from 10 to 40 on a linear curve is 25, while the 0.25 s move of the other axis has
  // just ended.
  EXPECT_NEAR(rect.anchoredPosition.x, 25, 1e-3);
  EXPECT_EQ(rect.anchoredPosition.y, -20);
  Frames(15);
  EXPECT_EQ(rect.anchoredPosition, glm::vec2(40, -20));

  LogCapture log;
  // Only axes 0 and 1 exist. A refused call returns an inactive tween and logs the widget's name
  // with the axis.
  EXPECT_FALSE(tween::AnchoredMove(rect, 2, 1, 0.5f).IsActive());
  EXPECT_NE(log.Find({"widget", "axis 2"}), "");
}

TEST_F(TweenShortcutTest, RotationsTakeTheShortWayRound) {
  transform.SetLocalEulerAngles({0, 350, 0});
  tween::LocalRotate(transform, {0, 10, 0}, 1).SetEase(Ease::Linear);
  Frames(30);
  // From 350 to 10 the short way is 20 degrees, so the middle lies at 0. The long way would pass
  // through 180 instead.
  EXPECT_LT(AngleBetween(transform.localRotation(), EulerToQuat({0, 0, 0})), 0.01f);
  Frames(30);
  EXPECT_EQ(transform.localRotation(), EulerToQuat({0, 10, 0}));
}

TEST_F(TweenShortcutTest, TurnToFaceTurnsOnlyAboutTheVerticalAxis) {
  // From a tilted start, the turn changes only the heading, the short way, until the forward
  // direction, seen from above, points at the target.
  transform.SetEulerAngles({10, 0, 0});
  const glm::vec3 from = transform.position();
  // The target is 3 to the left, 3 ahead and 3 up. The height must not matter: the heading is -45
  // degrees, which reads as 315, and halfway there it is -22.5.
  const glm::vec3 point = from + glm::vec3(-3, 3, 3);
  tween::TurnToFace(transform, point, 1).SetEase(Ease::Linear);
  Frames(30);
  ExpectNear(transform.eulerAngles(), {10, 360 - 22.5f, 0}, 1e-3f);
  Frames(30);
  ExpectNear(transform.eulerAngles(), {10, 315, 0}, 1e-3f);
  glm::vec3 heading = transform.forward();
  // The 10 degree tilt is kept throughout, so the vertical part is dropped before the direction is
  // compared.
  heading.y = 0;
  ExpectNear(glm::normalize(heading), glm::normalize(glm::vec3(-1, 0, 1)));
}

TEST_F(TweenShortcutTest, ShakesMoveAboutAndEndExactlyWhereTheyBegan) {
  transform.SetLocalEulerAngles({5, 40, 0});
  transform.SetLocalScale({1, 2, 3});
  const glm::quat rotation = transform.localRotation();
  const glm::vec3 scale = transform.localScale();
  tween::ShakeRotation(transform, 0.5f, {0, 30, 0});
  tween::ShakeScale(transform, 0.5f, 0.5f, 20, 45, false);
  float widestTurn = 0, widestScale = 0;
  // 0.5 s is 30 frames. The loop stops one short, so the frame that must restore the start values
  // is checked on its own.
  for (int frame = 0; frame < 29; ++frame) {
    Frames(1);
    // Only the shaken axis turns.
    const glm::quat offset = glm::inverse(rotation) * transform.localRotation();
    // A turn purely about y has no x or z part in its quaternion.
    EXPECT_NEAR(offset.x, 0, 1e-5);
    EXPECT_NEAR(offset.z, 0, 1e-5);
    widestTurn = std::max(widestTurn, AngleBetween(rotation, transform.localRotation()));
    widestScale = std::max(widestScale, glm::length(transform.localScale() - scale));
  }
  EXPECT_GT(widestTurn, 10);
  // The strength of 30 degrees bounds the swing, with a little room for rounding. The lower bound
  // above shows that it really moved.
  EXPECT_LE(widestTurn, 30.01f);
  EXPECT_GT(widestScale, 0.2f);
  Frames(1);
  EXPECT_EQ(transform.localRotation(), rotation);
  EXPECT_EQ(transform.localScale(), scale);
}

TEST_F(TweenShortcutTest, BadShakesAreLoggedAndNotStarted) {
  LogCapture log;
  // One bad argument per call: a vibrato of 0, a randomness of 200 and a negative duration. Each
  // must add exactly one log line.
  EXPECT_FALSE(tween::ShakeRotation(transform, 0.5f, {0, 30, 0}, 0).IsActive());
  EXPECT_FALSE(tween::ShakeScale(transform, 0.5f, 1, 10, 200).IsActive());
  EXPECT_FALSE(tween::ShakeScale(transform, -1, 1).IsActive());
  EXPECT_EQ(log.lines().size(), 3u);
  EXPECT_NE(log.Find({"child", "vibrato"}), "");
}

// The rotation trace of a shake in a fresh engine with the given seed.
std::vector<glm::quat> ShakeTrace(uint64_t seed) {
  // A fresh engine for each trace means the seed is the only thing that can differ between two
  // runs.
  Engine engine(seed);
  Transform& transform = engine.world().CreateObject("shaken").transform();
  tween::ShakeRotation(transform, 0.5f, {20, 20, 20});
  std::vector<glm::quat> trace;
  for (int frame = 0; frame < 30; ++frame) {
    engine.Frame(Engine::kHeadlessFrame);
    trace.push_back(transform.localRotation());
  }
  return trace;
}

TEST(TweenShakeTest, AShakeReplaysFromTheSeed) {
  EXPECT_EQ(ShakeTrace(7), ShakeTrace(7));
  EXPECT_NE(ShakeTrace(7), ShakeTrace(8));
}

// Short paths are kept inline, long ones spill to the heap: both run the same way.
TEST(TweenShakeTest, PathsOfEveryLengthHaveTheirSwingsAndEndStill) {
  struct Case {
    float duration;
    int vibrato;
    size_t points;
  };
  // The count is duration times vibrato plus one, as in 1.5 * 10 + 1 = 16 and 4 * 25 + 1 = 101. It
  // never drops below 3, so even a duration of 0 has one swing between its two resting ends.
  for (const Case& c : {Case{0.15f, 10, 3}, Case{0.0f, 10, 3}, Case{1.5f, 10, 16},
                        Case{1.6f, 10, 17}, Case{4, 25, 101}}) {
    Random random(5);
    const ShakePath path(c.duration, {0, 0, 30}, c.vibrato, 90, true, random);
    const auto points = path.points();
    ASSERT_EQ(points.size(), c.points) << c.duration << " s at " << c.vibrato;
    EXPECT_EQ(points.front(), glm::vec3(0));
    EXPECT_EQ(points.back(), glm::vec3(0));
    EXPECT_NE(points[1], glm::vec3(0));
    EXPECT_EQ(path.At(1), glm::vec3(0));
    // Half of the first segment in progress. With 3 points there are 2 segments, so this is 0.25,
    // where the path must be midway between rest and the first swing.
    const float half = 0.5f / static_cast<float>(points.size() - 1);
    EXPECT_LT(glm::length(path.At(half) - points[1] * 0.5f), 1e-4f);
    // A copy keeps its own swings.
    const ShakePath copy = path;
    EXPECT_TRUE(std::equal(points.begin(), points.end(), copy.points().begin()));
  }
}

TEST(TweenShakeTest, PathSwingsBackAndForthAndFadesOut) {
  Random random(3);
  const ShakePath path(1, {10, 0, 4}, 12, 30, true, random);
  const auto& points = path.points();
  // 1 s at a vibrato of 12 gives 12 segments and so 13 points.
  ASSERT_EQ(points.size(), 13u);
  EXPECT_EQ(points.front(), glm::vec3(0));
  EXPECT_EQ(points.back(), glm::vec3(0));
  EXPECT_EQ(path.At(0), glm::vec3(0));
  EXPECT_EQ(path.At(1), glm::vec3(0));
  // Starts above 1, the size of a swing at full strength, so that the first comparison passes.
  float last = 2;
  for (size_t i = 1; i + 1 < points.size(); ++i) {
    EXPECT_EQ(points[i].y, 0.0f);
    // Measured in strengths, each swing is smaller than the one before.
    const float size = glm::length(points[i] / glm::vec3(10, 1, 4));
    EXPECT_LT(size, last);
    last = size;
    // With 30 degrees of randomness a swing points mostly against the one before.
    if (i > 1) {
      // The y strength is 0, so its divisor is 1 to avoid 0/0. The first swing is left out because
      // the point before it is the zero start, which has no direction.
      const glm::vec3 before = points[i - 1] / glm::vec3(10, 1, 4);
      // A negative dot product means the two swings point more than 90 degrees apart.
      EXPECT_LT(glm::dot(points[i] / glm::vec3(10, 1, 4), before), 0);
    }
  }
}

}  // namespace
}  // namespace engine::testing
