/*
 * Checks how an Animator picks and times its states by stepping a real Engine in fixed 1/60 s
 * frames and reading back the state name and normalized time. The fixture wires a looping default,
 * a one-shot state and a second loop; the tests fire triggers, call Play, change the clock's
 * scale, make faulty calls and switch the object off and on. Normalized time is elapsed scaled
 * time divided by state length, so the expected values follow from the frame counts. The last test
 * builds its own Animator to cover empty and non-looping cases.
 */
#include "engine/render/animator.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/scene/world.h"
#include "tests/engine/storage/log_capture.h"

namespace engine {
namespace {

class AnimatorTest : public ::testing::Test {
 protected:
  // The first state added to a layer becomes its default, so Idle has to come first. The triggers
  // follow the states because wiring a trigger to an unknown state is refused.
  AnimatorTest() {
    animator.AddState("Idle", 1.0f, true);
    animator.AddState("Hit", 0.5f);
    animator.AddState("Run", 0.8f, true);
    animator.AddTrigger("Hitted", "Hit");
    animator.AddTrigger("Move", "Run");
  }
  void Frames(int frames) {
    for (int i = 0; i < frames; ++i) engine.Frame(1.0 / 60);
  }

  // Declaration order matters: object comes from engine's world and animator from object, and all
  // three must exist before the constructor body adds states.
  Engine engine;
  GameObject& object = engine.world().CreateObject("monster");
  Animator& animator = object.AddComponent<Animator>();
};

TEST_F(AnimatorTest, TriggerPlaysItsStateThenReturnsToTheDefaultOnScaledTime) {
  // Hit lasts 0.5 s of scaled time and a frame advances it by scale / 60, so scale 2 needs 0.5 *
  // 60 / 2 = 15 frames and scale 0.5 needs 60.
  const struct {
    double scale;
    int framesOfHit;
  } cases[] = {{1, 30}, {2, 15}, {0.5, 60}};
  for (const auto& c : cases) {
    engine.clock().SetTimeScale(c.scale);
    EXPECT_TRUE(animator.IsName("Idle")) << c.scale;
    animator.SetTrigger("Hitted");
    EXPECT_EQ(animator.currentStateName(), "Hit") << "at once, " << c.scale;
    Frames(c.framesOfHit - 1);
    EXPECT_TRUE(animator.IsName("Hit")) << c.scale;
    EXPECT_NEAR(animator.normalizedTime(), (c.framesOfHit - 1.0) / c.framesOfHit, 1e-4);
    Frames(1);
    const AnimatorStateInfo info = animator.GetCurrentAnimatorStateInfo(0);
    EXPECT_TRUE(info.IsName("Idle")) << c.scale;
    EXPECT_TRUE(info.loop);
    EXPECT_NEAR(info.normalizedTime, 0, 1e-4) << "the default state starts where Hit ended";
  }
}

TEST_F(AnimatorTest, NothingMovesWhileTimeStandsStill) {
  animator.SetTrigger("Hitted");
  Frames(10);
  engine.clock().SetTimeScale(0);
  Frames(600);
  EXPECT_TRUE(animator.IsName("Hit"));
  EXPECT_NEAR(animator.normalizedTime(), 10.0 / 30, 1e-4);
}

TEST_F(AnimatorTest, LoopingStateKeepsPlayingAndCountsPasses) {
  animator.SetTrigger("Move");
  Frames(120);  // 2 s of a 0.8 s loop
  EXPECT_TRUE(animator.IsName("Run"));
  // 2 / 0.8 = 2.5: two finished passes and half of the third. The value is not wrapped back to
  // 0.5.
  EXPECT_NEAR(animator.normalizedTime(), 2.5, 1e-4);
}

TEST_F(AnimatorTest, RetriggeringRestartsAndPlayStartsPartWay) {
  animator.SetTrigger("Hitted");
  Frames(20);
  animator.SetTrigger("Hitted");
  EXPECT_NEAR(animator.normalizedTime(), 0, 1e-6);
  // 20 + 29 frames would be past Hit's 30 if the second trigger had not reset the time.
  Frames(29);
  EXPECT_TRUE(animator.IsName("Hit")) << "the restart counts from the second trigger";
  Frames(1);
  EXPECT_TRUE(animator.IsName("Idle"));

  animator.Play("Hit", 0, 0.5f);
  EXPECT_NEAR(animator.normalizedTime(), 0.5, 1e-6);
  // Starting at 0.5 leaves 0.25 s of Hit, which is 15 frames.
  Frames(15);
  EXPECT_TRUE(animator.IsName("Idle")) << "only the second half was left";
  animator.Play("Run");
  Frames(60);
  EXPECT_TRUE(animator.IsName("Run"));
  EXPECT_FLOAT_EQ(animator.StateLength("Run"), 0.8f);
}

TEST_F(AnimatorTest, BadCallsLogAndChangeNothing) {
  animator.SetTrigger("Hitted");
  Frames(6);
  testing::LogCapture log;
  animator.SetTrigger("Boom");
  animator.Play("Fly");
  animator.Play("Hit", 3);
  animator.AddState("Hit", 2.0f, true);
  animator.AddState("Jump", -1.0f);
  // Only layer 0 exists here, so layer 2 would leave a gap; layer 1 would be accepted.
  animator.AddState("Wave", 1.0f, false, 2);
  animator.AddTrigger("Jumped", "Jump");
  // Hitted is already wired on layer 0, and a second wiring there must not replace the first.
  animator.AddTrigger("Hitted", "Run");
  EXPECT_EQ(animator.StateLength("Fly"), 0);
  // The eight calls above and the StateLength query log one line each.
  EXPECT_EQ(log.lines().size(), 9u);
  EXPECT_NE(log.Find({"monster", "Boom"}), "");
  EXPECT_TRUE(animator.IsName("Hit"));
  // 6 of Hit's 30 frames have passed; the 24 below finish it.
  EXPECT_NEAR(animator.normalizedTime(), 0.2, 1e-4);
  EXPECT_FLOAT_EQ(animator.StateLength("Hit"), 0.5f);
  EXPECT_FALSE(animator.HasState("Jump"));
  EXPECT_EQ(animator.layerCount(), 1);
  Frames(24);
  EXPECT_TRUE(animator.IsName("Idle")) << "Hitted still leads to the short Hit";
}

TEST_F(AnimatorTest, DeactivationPutsEveryLayerBackToItsDefault) {
  animator.AddState("Blink", 0.3f, true, 1);
  animator.AddState("Glow", 5.0f, false, 1);
  // Accepted although Hitted is already wired, because this wiring belongs to another layer.
  animator.AddTrigger("Hitted", "Glow", 1);
  animator.SetTrigger("Hitted");
  EXPECT_TRUE(animator.IsName("Hit", 0));
  EXPECT_TRUE(animator.IsName("Glow", 1)) << "one trigger drives every layer wiring it";
  Frames(10);
  object.SetActive(false);
  EXPECT_TRUE(animator.IsName("Idle"));
  Frames(100);
  object.SetActive(true);
  EXPECT_TRUE(animator.IsName("Idle", 0));
  EXPECT_TRUE(animator.IsName("Blink", 1));
  EXPECT_NEAR(animator.normalizedTime(0), 0, 1e-6) << "time counts from the activation";
}

TEST(AnimatorEdgeTest, EmptyAnimatorAndDefaultsThatDoNotLoop) {
  Engine engine;
  Animator& animator = engine.world().CreateObject("jar").AddComponent<Animator>();
  EXPECT_EQ(animator.currentStateName(), "");
  EXPECT_FALSE(animator.IsName(""));
  EXPECT_EQ(animator.GetCurrentAnimatorStateInfo(5).name, "");
  {
    testing::LogCapture log;
    animator.AddState("", 1.0f);
    EXPECT_EQ(log.lines().size(), 1u);
  }
  animator.AddState("Stand", 0.5f);
  // Zero is a valid length, unlike the negative one refused in the test of bad calls.
  animator.AddState("Flash", 0);
  animator.AddTrigger("Boom", "Flash");
  engine.Advance(1);
  EXPECT_TRUE(animator.IsName("Stand")) << "a default state without loop holds its end";
  // 1 s / 0.5 s = 2: the time keeps counting past the end of a held state.
  EXPECT_NEAR(animator.normalizedTime(), 2, 1e-4);
  animator.SetTrigger("Boom");
  EXPECT_TRUE(animator.IsName("Stand")) << "a state without length is over at once";
}

}  // namespace
}  // namespace engine
