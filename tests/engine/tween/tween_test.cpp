#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/scene/world.h"
#include "engine/time/routine.h"
#include "engine/tween/shortcuts.h"
#include "engine/tween/tween_manager.h"
#include "tests/engine/storage/log_capture.h"
#include "tests/engine/tween/tween_fixture.h"

namespace engine::testing {
namespace {

using TweenTest = TweenFixture;

TEST_F(TweenTest, ReachesTheTargetExactlyAtTheEndAndCompletesOnce) {
  host.value = 0.1f;
  int completions = 0;
  Tween tween = tween::To(host, host.value, 0.3f, 0.5f).OnComplete([&] { ++completions; });
  EXPECT_TRUE(tween.IsActive());
  Frames(29);
  EXPECT_GT(host.value, 0.29f);
  EXPECT_LT(host.value, 0.3f);
  EXPECT_EQ(completions, 0);
  Frames(1);
  EXPECT_EQ(host.value, 0.3f);
  EXPECT_EQ(completions, 1);
  EXPECT_FALSE(tween.IsActive());
  Frames(10);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(engine.tweens().ActiveCount(), 0u);
}

TEST_F(TweenTest, DefaultEaseIsOutQuadAndSetEaseChangesIt) {
  float linear = 0;
  tween::To(host, host.value, 1, 1);
  tween::To(host, linear, 1, 1).SetEase(Ease::Linear);
  Frames(30);
  EXPECT_NEAR(host.value, 0.75f, 1e-4);
  EXPECT_NEAR(linear, 0.5f, 1e-4);
}

TEST_F(TweenTest, CompletesOnTheFrameItsTimeIsReached) {
  // Frames of 1/60 s: an animation of d seconds ends on frame ceil(d * 60), a zero one on the
  // first frame; the same holds on real time.
  struct Case {
    float seconds;
    int frame;
  };
  for (const Case c :
       {Case{0, 1}, Case{1.0f / 60, 1}, Case{0.15f, 9}, Case{0.5f, 30}, Case{2.1f, 126}}) {
    for (bool realTime : {false, true}) {
      bool done = false;
      tween::To(host, host.value, 1, c.seconds).SetRealTime(realTime).OnComplete([&] {
        done = true;
      });
      EXPECT_EQ(FramesUntil([&] { return done; }), c.frame)
          << c.seconds << " s, real time " << realTime;
    }
  }
}

TEST_F(TweenTest, StartsFromTheValueItFindsOnceItsDelayIsOver) {
  tween::To(host, host.value, 1, 0.5f).SetDelay(0.5f).SetEase(Ease::Linear);
  Frames(15);
  EXPECT_EQ(host.value, 0.0f);
  host.value = 0.5f;  // changed while the animation waits
  Frames(15);
  EXPECT_EQ(host.value, 0.5f);
  Frames(15);
  EXPECT_NEAR(host.value, 0.75f, 1e-4);
  Frames(15);
  EXPECT_EQ(host.value, 1.0f);
}

TEST_F(TweenTest, CreatedDuringAFrameItFirstMovesInTheNext) {
  // A callback starts a follow-up; it does not advance in the frame it was made.
  float second = 0;
  tween::To(host, host.value, 1, 0).OnComplete([&] {
    tween::To(host, second, 1, 0.1f).SetEase(Ease::Linear);
  });
  Frames(1);
  EXPECT_EQ(host.value, 1.0f);
  EXPECT_EQ(second, 0.0f);
  Frames(3);
  EXPECT_NEAR(second, 0.5f, 1e-4);
}

// Starts a timer and a routine of the same length in its first Update.
class Starter : public Component {
 public:
  void Update() override {
    if (started_) return;
    started_ = true;
    tween::DelayedCall(*this, 0.15f, [this] { timerFrame = engine().clock().frameCount(); });
    StartRoutine([](Starter& self) -> Routine {
      co_await Wait(0.15);
      self.routineFrame = self.engine().clock().frameCount();
    }(*this));
  }
  uint64_t timerFrame = 0;
  uint64_t routineFrame = 0;

 private:
  bool started_ = false;
};

TEST_F(TweenTest, ATimerStartedInUpdateEndsOnTheFrameARoutineWaitingAsLongResumes) {
  Frames(2);
  auto& starter = object.AddComponent<Starter>();
  Frames(12);
  EXPECT_EQ(starter.routineFrame, 12u);
  EXPECT_EQ(starter.timerFrame, starter.routineFrame);
}

TEST_F(TweenTest, ScaledAnimationsFreezeAtTimeScaleZeroWhileRealTimeOnesGoOn) {
  float real = 0;
  tween::To(host, host.value, 1, 0.5f);
  tween::To(host, real, 1, 0.5f).SetRealTime();
  engine.clock().SetTimeScale(0);
  engine.Advance(1);
  EXPECT_EQ(host.value, 0.0f);
  EXPECT_EQ(real, 1.0f);
  engine.clock().SetTimeScale(2);
  Frames(15);
  EXPECT_EQ(host.value, 1.0f);
}

TEST_F(TweenTest, KillStopsWhereItIsWithoutTheCallback) {
  bool completed = false;
  Tween tween = tween::To(host, host.value, 1, 1).OnComplete([&] { completed = true; });
  Tween copy = tween;
  Frames(30);
  const float stopped = host.value;
  copy.Kill();
  EXPECT_FALSE(tween.IsActive());
  Frames(60);
  EXPECT_EQ(host.value, stopped);
  EXPECT_FALSE(completed);
  // Safe again, and on an empty handle; setters on a dead handle change nothing.
  tween.Kill();
  Tween().Kill();
  EXPECT_FALSE(Tween().IsActive());
  tween.SetDelay(1).OnComplete([&] { completed = true; });
  Frames(60);
  EXPECT_FALSE(completed);
}

TEST_F(TweenTest, TimerOutlivesDeactivationButNeverRunsOnADestroyedOwner) {
  // A pooled monster clears its flag 0.15 s after it is hit, even if it was put back meanwhile;
  // a destroyed one never hears of it again.
  for (bool destroy : {false, true}) {
    GameObject& monster = engine.world().CreateObject("monster");
    Host& brain = monster.AddComponent<Host>();
    bool flag = true;
    Tween timer = tween::DelayedCall(brain, 0.15f, [&] { flag = false; });
    Frames(3);
    if (destroy) {
      engine.world().Destroy(monster);
      EXPECT_FALSE(timer.IsActive());  // at once, though the object goes at the end of the frame
    } else {
      monster.SetActive(false);
    }
    Frames(20);
    EXPECT_EQ(flag, destroy) << (destroy ? "destroyed" : "deactivated");
  }
}

TEST_F(TweenTest, AnimationsEndWithTheirTargetAndItsObject) {
  // The field's owner goes mid-animation: nothing writes into it any more.
  GameObject& child = engine.world().CreateObject("child", &object.transform());
  Host& target = child.AddComponent<Host>();
  bool completed = false;
  tween::To(target, target.value, 1, 0.5f).OnComplete([&] { completed = true; });
  Tween onParent = tween::To(host, host.value, 1, 0.5f);
  Frames(10);
  engine.world().Destroy(object);  // takes the child with it
  Frames(40);
  EXPECT_FALSE(completed);
  EXPECT_FALSE(onParent.IsActive());
  EXPECT_EQ(engine.tweens().ActiveCount(), 0u);
}

TEST_F(TweenTest, TimerOfARemovedComponentNeverRuns) {
  bool ran = false;
  tween::DelayedCall(host, 0.1f, [&] { ran = true; });
  object.RemoveComponent(host);
  Frames(20);
  EXPECT_FALSE(ran);
}

TEST_F(TweenTest, CallbacksMayKillStartOrDestroyWhileAnimationsAdvance) {
  // Four animations end on the same frame, in creation order: the first kills the second and
  // starts a new one, the third destroys the fourth's owner before the fourth's turn.
  GameObject& other = engine.world().CreateObject("other");
  Host& doomed = other.AddComponent<Host>();
  Tween second;
  float started = 0;
  tween::DelayedCall(host, 0.1f, [&] {
    host.log.push_back("first");
    second.Kill();
    tween::To(host, started, 1, 0);
  });
  second = tween::DelayedCall(host, 0.1f, [&] { host.log.push_back("second"); });
  tween::DelayedCall(host, 0.1f, [&] {
    host.log.push_back("third");
    engine.world().Destroy(other);
  });
  tween::DelayedCall(doomed, 0.1f, [&] { host.log.push_back("fourth"); });
  Frames(6);
  EXPECT_EQ(host.log, (std::vector<std::string>{"first", "third"}));
  EXPECT_EQ(started, 0.0f);
  Frames(1);
  EXPECT_EQ(started, 1.0f);
}

TEST_F(TweenTest, ACallbackMayKillItsOwnAnimation) {
  int completions = 0;
  Tween tween;
  tween = tween::To(host, host.value, 1, 0.1f).OnComplete([&] {
    ++completions;
    tween.Kill();
  });
  Frames(20);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(host.value, 1.0f);
}

TEST_F(TweenTest, BadCallsAreLoggedAndChangeNothing) {
  LogCapture log;
  EXPECT_FALSE(tween::To(host, host.value, 1, -1).IsActive());
  EXPECT_FALSE(tween::To(host, host.value, 1, NAN).IsActive());
  EXPECT_FALSE(tween::DelayedCall(host, 1, nullptr).IsActive());
  EXPECT_EQ(log.lines().size(), 3u);

  Tween tween = tween::To(host, host.value, 1, 1).SetEase(Ease::Linear).SetDelay(-1);
  EXPECT_NE(log.Find({"host", "-1"}), "");
  Frames(1);
  tween.SetDelay(5).SetRealTime();
  EXPECT_NE(log.Find({"has begun"}), "");
  Frames(59);
  EXPECT_EQ(host.value, 1.0f);  // no delay, scaled time, as it began
}

}  // namespace
}  // namespace engine::testing
