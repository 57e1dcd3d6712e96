/*
 * Steps the coroutine animations frame by frame: the money counter, the slow motion before a
 * pause, and the blinking button. The counter reads its start from the text on screen and its goal
 * from the store, so tests set both before playing it. Sampling after each frame allows the exact
 * sequence of values to be compared, not just the end state.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/scene/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/ui_util.h"
#include "tests/game/ui/tips_fixture.h"

namespace game::testing {
namespace {

class UiAnimation : public TipsScene {
 protected:
  // The text must always hold a number, since the helpers parse it with std::stoi, which throws on
  // anything else.
  UiAnimation() { money.text = "0"; }

  // Reaches an exact balance by adding the difference, which may be negative: going from 900 to
  // 800 adds -100.
  void Store(int coins) { store.AddMoney(coins - store.GetCurrentMoneyNum()); }

  // Every value the counter shows, frame by frame, until it rests (or the frames run out).
  std::vector<int> Count(int frames = 120) {
    // The value is read before each frame, so the write made by the starting call is included.
    // Repeats in a row are kept once, and the frame limit stops a counter that never rests.
    std::vector<int> shown;
    for (int i = 0; i < frames && animations.moneyChangeAni_C.Running(); ++i) {
      const int value = std::stoi(money.text);
      if (shown.empty() || shown.back() != value) shown.push_back(value);
      engine.Frame(1.0 / 60);
    }
    // The loop ends as soon as the routine does, so its last write has to be read here.
    const int value = std::stoi(money.text);
    if (shown.empty() || shown.back() != value) shown.push_back(value);
    return shown;
  }

  CoroutineManager& animations = CoroutineManager::Instance();
  engine::Text& money = world.CreateObject("moneyText").AddComponent<engine::Text>();
};

TEST_F(UiAnimation, MoneyCountsInAtMostThirtyEvenStepsAndEndsOnTheStoredAmount) {
  struct Case {
    int shown;
    int stored;
    std::vector<int> steps;  // what the counter shows after its first write
  };
  // Integer division gives (900 - 1000) / 30 = -3, so thirty steps run 997, 994 and so on down to
  // 910, ten short of the goal.
  std::vector<int> spend(30);
  for (int i = 0; i < 30; ++i) spend[i] = 1000 - 3 * (i + 1);
  spend.push_back(900);  // the last write fixes the remainder of -10
  const std::vector<Case> cases = {
      {500, 500, {500}},
      {100, 107, {101, 102, 103, 104, 105, 106, 107}},
      {1000, 900, spend},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.shown) + " -> " + std::to_string(c.stored));
    money.text = std::to_string(c.shown);
    Store(c.stored);
    animations.PlayMoneyChangeAni(money);
    EXPECT_EQ(Count(), c.steps);
    EXPECT_FALSE(animations.moneyChangeAni_C.Running());
  }
}

TEST_F(UiAnimation, MoneyCountsAFrameAStepWhileTheGameIsStopped) {
  engine.clock().SetTimeScale(0);
  money.text = "0";
  Store(300);
  animations.PlayMoneyChangeAni(money);
  int frames = 0;
  while (animations.moneyChangeAni_C.Running() && frames < 100) {
    engine.Frame(1.0 / 60);
    ++frames;
  }
  EXPECT_EQ(money.text, "300");
  // From 0 to 300 takes thirty steps of 10, and one more frame is allowed for the last write.
  EXPECT_LE(frames, 31);
}

TEST_F(UiAnimation, ASecondSpendRestartsTheCountFromTheValueOnScreen) {
  money.text = "1000";
  Store(900);
  animations.PlayMoneyChangeAni(money);
  engine.Advance(0.2);
  const int midway = std::stoi(money.text);
  // Both bounds make sure that the first count is really under way, otherwise the restart below
  // would prove nothing.
  ASSERT_LT(midway, 1000);
  ASSERT_GT(midway, 900);

  Store(800);
  animations.PlayMoneyChangeAni(money);
  // The old count must be stopped, or two routines would write to the same text.
  EXPECT_EQ(animations.RunningRoutineCount(), 1u);
  // The new count's first step starts from the intermediate value: (800 - midway) / 30.
  EXPECT_EQ(std::stoi(money.text), midway + (800 - midway) / 30);
  engine.Advance(1);
  EXPECT_EQ(money.text, "800");
}

TEST_F(UiAnimation, MoneyChangedDuringTheCountIsWhatTheLastWriteShows) {
  money.text = "0";
  Store(600);
  animations.PlayMoneyChangeAni(money);
  engine.Advance(0.2);
  // The steps were sized for 600, so ending on 650 shows that the last write reads the store
  // afresh.
  Store(650);
  engine.Advance(1);
  EXPECT_EQ(money.text, "650");
}

TEST_F(UiAnimation, SlowMotionStepsTheTimeScaleDownToZeroInTwentyOneSteps) {
  UIUtil::PauseGame();
  // The first step is taken inside the call, so the scale is already 0.96 here, before any frame.
  std::vector<double> scales = {engine.clock().timeScale()};
  for (int frame = 0; frame < 120 && scales.back() > 0; ++frame) {
    engine.Frame(1.0 / 60);
    // Only changes are recorded, because a wait spans more than one frame and would give repeats.
    if (engine.clock().timeScale() != scales.back()) scales.push_back(engine.clock().timeScale());
  }
  ASSERT_EQ(scales.size(), 21u);
  // Twenty values from 0.96 down to 0.96 - 0.04 * 19 = 0.20, then a jump straight to 0 as the
  // twenty-first.
  for (size_t i = 0; i < 20; ++i) EXPECT_NEAR(scales[i], 0.96 - 0.04 * i, 1e-9) << i;
  EXPECT_EQ(scales.back(), 0);
  // About 0.4 s of real time: twenty waits of 0.02 s, each rounded up to whole frames.
  EXPECT_GE(engine.clock().unscaledTime(), 0.4);
  // A wait of 0.02 s needs two frames of 1/60 s, so twenty waits take 40 frames, about 0.67 s.
  EXPECT_LE(engine.clock().unscaledTime(), 0.7 + 1e-9);
}

TEST_F(UiAnimation, SlowMotionFromALowTimeScaleStopsAtOnce) {
  // 0.15 is already below 0.20, the lowest step before the stop, so the scale is 0 without a
  // single frame.
  engine.clock().SetTimeScale(0.15);
  UIUtil::PauseGame();
  EXPECT_EQ(engine.clock().timeScale(), 0);
}

// An empty component that serves only as an owner on which to start and stop the blink routine.
class Blinker : public engine::Component {};

TEST_F(UiAnimation, TheButtonBlinkRunsOnRealTimeOneCycleIn1_3Seconds) {
  engine.clock().SetTimeScale(0);
  auto& image = world.CreateObject("nextBtn").AddComponent<engine::Image>();
  auto& host = image.gameObject().AddComponent<Blinker>();
  engine::RoutineHandle blink = host.StartRoutine(CoroutineManager::BtnFadeAni(image));
  // Out over 0..0.5 s, in over 0.5..1.0 s, held until 1.3 s.
  engine.Advance(0.5);
  EXPECT_LT(image.color.w, 0.05f);
  engine.Advance(0.55);
  EXPECT_FLOAT_EQ(image.color.w, 1);
  engine.Advance(0.3);  // 1.35 s: the second cycle is fading out again
  EXPECT_LT(image.color.w, 1);
  host.StopRoutine(blink);
  EXPECT_FALSE(blink.Running());
}

}  // namespace
}  // namespace game::testing
