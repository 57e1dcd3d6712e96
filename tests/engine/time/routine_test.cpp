/*
 * Runs coroutines on a component of a small engine and checks when they start, resume and end.
 * StartRoutine runs a body up to its first wait, and after that frames or fixed steps driven by
 * the test resume it. A routine ends by finishing, by StopRoutine, or when its object is
 * deactivated or destroyed. The last tests use a bare Clock to check the step count and the frame
 * time that such waits build on.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/scene/world.h"
#include "engine/time/routine.h"
#include "engine/time/scheduler.h"

namespace engine {
namespace {

class Host : public Component {
 public:
  std::vector<std::string> log;
};

class RoutineTest : public ::testing::Test {
 protected:
  // Members are initialised in the order they are declared, so the engine must come before the two
  // references taken from it.
  Engine engine;
  GameObject& object = engine.world().CreateObject("host");
  Host& host = object.AddComponent<Host>();
};

// Never finishes by itself, so it suits tests of stopping. It keeps references to its arguments,
// which must therefore outlive its last resumption.
Routine CountSteps(Host& host, int& count) {
  host.log.push_back("begin");
  for (;;) {
    co_await NextFixedStep();
    ++count;
  }
}

TEST_F(RoutineTest, TheBodyRunsAtOnceUpToItsFirstWait) {
  int steps = 0;
  RoutineHandle handle = host.StartRoutine(CountSteps(host, steps));
  EXPECT_EQ(host.log, std::vector<std::string>{"begin"});
  EXPECT_TRUE(handle.Running());
  engine.RunFixedSteps(5);
  EXPECT_EQ(steps, 5);
}

TEST_F(RoutineTest, ScaledWaitsFreezeAtTimeScaleZeroWhileRealTimeWaitsRun) {
  bool scaledDone = false, realDone = false;
  // The lambda object dies with this statement while the coroutine lives on, so state is passed as
  // parameters, which the coroutine frame keeps. Captures would be left dangling.
  host.StartRoutine([](bool& done) -> Routine {
    co_await Wait(0.5);
    done = true;
  }(scaledDone));
  host.StartRoutine([](bool& done) -> Routine {
    co_await WaitRealtime(0.5);
    done = true;
  }(realDone));
  engine.clock().SetTimeScale(0);
  // With the scale at 0, two real seconds pass without any scaled time, so only the real-time wait
  // ends and no fixed step is made.
  engine.Advance(2.0);
  EXPECT_FALSE(scaledDone);
  EXPECT_TRUE(realDone);
  EXPECT_EQ(engine.clock().fixedStepCount(), 0u);
  engine.clock().SetTimeScale(1);
  engine.Advance(0.45);
  EXPECT_FALSE(scaledDone);
  // 0.45 + 0.06 = 0.51 s of scaled time passes the 0.5 s wait. The two seconds spent frozen count
  // for nothing.
  engine.Advance(0.06);
  EXPECT_TRUE(scaledDone);
}

TEST_F(RoutineTest, WaitsResumeOnTheFrameTheirTimeIsReached) {
  // Table: a wait of s seconds ends on frame ceil(s * 60) of 1/60 s frames.
  for (double seconds : {1.0 / 60, 0.25, 1.0, 3.2}) {
    int frames = 0;
    bool done = false;
    host.StartRoutine([](double s, bool& d) -> Routine {
      co_await Wait(s);
      d = true;
    }(seconds, done));
    while (!done) {
      engine.Frame(Engine::kHeadlessFrame);
      ++frames;
    }
    // The small subtraction stops rounding noise from adding a frame: 3.2 * 60 should give 192,
    // not 193 because the product came out a hair above.
    EXPECT_EQ(frames, static_cast<int>(std::ceil(seconds * 60 - 1e-6))) << seconds;
  }
}

TEST_F(RoutineTest, RoutinesResumeInTheOrderTheyBeganToWait) {
  std::vector<int> order;
  auto waiter = [](std::vector<int>& out, int id, double delay) -> Routine {
    co_await Wait(delay);
    out.push_back(id);
  };
  // The later-started one has a shorter wait; both are due on the same frame.
  host.StartRoutine(waiter(order, 1, 0.1));
  // 0.09 * 60 = 5.4 rounds up to frame 6, the frame on which the 0.1 s wait ends too, so start
  // order decides.
  host.StartRoutine(waiter(order, 2, 0.09));
  engine.Advance(0.2);
  EXPECT_EQ(order, (std::vector<int>{1, 2}));
}

TEST_F(RoutineTest, StopFromOutsideEndsIt) {
  int steps = 0;
  RoutineHandle handle = host.StartRoutine(CountSteps(host, steps));
  engine.RunFixedSteps(2);
  host.StopRoutine(handle);
  EXPECT_FALSE(handle.Running());
  engine.RunFixedSteps(3);
  EXPECT_EQ(steps, 2);
  host.StopRoutine(handle);  // a second stop of an ended routine does nothing
  RoutineHandle empty;
  host.StopRoutine(empty);
}

TEST_F(RoutineTest, StopFromInsideEndsItAtItsNextSuspension) {
  RoutineHandle self;
  std::vector<std::string> log;
  // The handle is taken by reference because it is assigned only after StartRoutine returns, when
  // the body has already run to its first wait. That first wait guarantees a filled handle by the
  // time StopRoutine gets it.
  self = host.StartRoutine([](Host& h, RoutineHandle& me, std::vector<std::string>& out) -> Routine {
    co_await NextFrame();
    h.StopRoutine(me);
    out.push_back("after stop");
    co_await NextFrame();
    out.push_back("never");
  }(host, self, log));
  engine.Advance(0.1);
  EXPECT_EQ(log, std::vector<std::string>{"after stop"});
  EXPECT_FALSE(self.Running());
}

TEST_F(RoutineTest, RoutinesEndWhenTheirObjectIsDeactivatedOrDestroyed) {
  int steps = 0;
  RoutineHandle handle = host.StartRoutine(CountSteps(host, steps));
  object.SetActive(false);
  EXPECT_FALSE(handle.Running());
  object.SetActive(true);
  engine.RunFixedSteps(2);
  EXPECT_EQ(steps, 0);  // reactivation does not bring it back

  // The reactivated object accepts a new routine; only the old one is gone for good.
  handle = host.StartRoutine(CountSteps(host, steps));
  engine.world().Destroy(object);
  engine.Frame(0.02);  // the step still runs this frame; the routine goes with the object
  EXPECT_FALSE(handle.Running());
  // Destroying the object must also take its routine out of the scheduler, or a wait would remain
  // for a component that is gone.
  EXPECT_EQ(engine.scheduler().WaitingCount(), 0u);
}

TEST_F(RoutineTest, ARoutineMayDeactivateItsOwnObject) {
  std::vector<std::string> log;
  host.StartRoutine([](Host& h, std::vector<std::string>& out) -> Routine {
    co_await NextFrame();
    h.gameObject().SetActive(false);
    out.push_back("still here until the next wait");
    co_await NextFrame();
    out.push_back("never");
  }(host, log));
  engine.Advance(0.1);
  EXPECT_EQ(log, std::vector<std::string>{"still here until the next wait"});
}

TEST_F(RoutineTest, StartingOnAnInactiveObjectRunsNothing) {
  object.SetActive(false);
  int steps = 0;
  RoutineHandle handle = host.StartRoutine(CountSteps(host, steps));
  EXPECT_FALSE(handle.Running());
  // Calling CountSteps only creates the coroutine. Its body waits for StartRoutine, so on an
  // inactive object not even "begin" is logged.
  EXPECT_TRUE(host.log.empty());
}

Routine Inner(std::vector<std::string>& out) {
  out.push_back("inner begins");
  co_await NextFixedStep();
  out.push_back("inner ends");
}

TEST_F(RoutineTest, AnAwaitedRoutineRunsInsideItsCallerAndStopsWithIt) {
  std::vector<std::string> log;
  host.StartRoutine([](std::vector<std::string>& out) -> Routine {
    co_await Inner(out);
    out.push_back("outer resumes");
    co_await Inner(out);
    out.push_back("outer ends");
  }(log));
  EXPECT_EQ(log, std::vector<std::string>{"inner begins"});
  engine.RunFixedSteps(1);
  // A single step ends the first inner routine, resumes the outer one and runs the second inner
  // routine up to its wait. No step is lost between the levels.
  EXPECT_EQ(log, (std::vector<std::string>{"inner begins", "inner ends", "outer resumes",
                                           "inner begins"}));
  object.SetActive(false);
  engine.RunFixedSteps(3);
  // Still four entries: the inner routine was the one waiting, and it stopped along with its
  // caller.
  EXPECT_EQ(log.size(), 4u);
}

TEST(ClockTest, SixtyHeadlessFramesMakeFiftyFixedSteps) {
  Clock clock;
  int steps = 0;
  // 600 frames of 1/60 s make 10 s, and 50 steps a second make 500. Ten seconds instead of one
  // lets a drift in the leftover time show up.
  for (int frame = 0; frame < 600; ++frame) {
    // A frame is shorter than a fixed step, so some frames yield no step. The loop takes steps
    // until the clock has none left.
    clock.BeginFrame(Engine::kHeadlessFrame);
    while (clock.TakeFixedStep()) ++steps;
  }
  EXPECT_EQ(steps, 500);
  EXPECT_NEAR(clock.time(), 10.0, 1e-9);
}

TEST(ClockTest, FrameTimeIsCappedAndScaled) {
  Clock clock;
  clock.SetTimeScale(0.5);
  clock.BeginFrame(2.0);
  EXPECT_DOUBLE_EQ(clock.unscaledDeltaTime(), Clock::kMaxFrameTime);
  // The cap is applied before the scale: the 2 s frame is first cut to kMaxFrameTime and then
  // halved.
  EXPECT_DOUBLE_EQ(clock.deltaTime(), Clock::kMaxFrameTime * 0.5);
}

}  // namespace
}  // namespace engine
