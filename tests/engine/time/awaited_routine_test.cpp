#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/scene/world.h"
#include "engine/time/routine.h"

namespace engine {
namespace {

class Host : public Component {};

class AwaitedRoutineTest : public ::testing::Test {
 protected:
  Engine engine;
  GameObject& object = engine.world().CreateObject("host");
  Host& host = object.AddComponent<Host>();
};

Routine EndAtOnce(int& count) {
  ++count;
  co_return;
}

Routine EndAfterAStep(std::vector<std::string>& log, std::string name) {
  log.push_back(name + " begins");
  co_await NextFixedStep();
  log.push_back(name + " ends");
}

Routine Middle(std::vector<std::string>& log) {
  co_await EndAfterAStep(log, "inner");
  log.push_back("middle resumes");
}

// Awaited routines that end in their first slice hand control straight back: a long loop of
// them must neither grow the stack nor suspend the caller.
TEST_F(AwaitedRoutineTest, ManyRoutinesEndingAtOnceRunInOneSlice) {
  constexpr int kAwaits = 300000;
  int count = 0;
  bool done = false;
  host.StartRoutine([](int& count, bool& done) -> Routine {
    for (int i = 0; i < kAwaits; ++i) co_await EndAtOnce(count);
    done = true;
  }(count, done));
  EXPECT_EQ(count, kAwaits);
  EXPECT_TRUE(done);
}

// A routine that ends later resumes each awaiting level in turn, within the same step, and the
// resumed caller may again await one that ends at once.
TEST_F(AwaitedRoutineTest, ALaterEndResumesEveryAwaitingLevelInOrder) {
  std::vector<std::string> log;
  int atOnce = 0;
  host.StartRoutine([](std::vector<std::string>& log, int& atOnce) -> Routine {
    co_await Middle(log);
    log.push_back("outer resumes");
    co_await EndAtOnce(atOnce);
    log.push_back("outer goes on");
    co_await EndAfterAStep(log, "second");
    log.push_back("outer ends");
  }(log, atOnce));
  EXPECT_EQ(log, std::vector<std::string>{"inner begins"});
  engine.RunFixedSteps(1);
  EXPECT_EQ(log, (std::vector<std::string>{"inner begins", "inner ends", "middle resumes",
                                           "outer resumes", "outer goes on", "second begins"}));
  EXPECT_EQ(atOnce, 1);
  engine.RunFixedSteps(1);
  EXPECT_EQ(log.back(), "outer ends");
}

}  // namespace
}  // namespace engine
