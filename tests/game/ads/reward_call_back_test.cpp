/*
 * Feeds hand-picked sequences of advert events to the reward and interstitial listeners and counts
 * the rewards, reloads and continuations that follow. A small harness owns an engine with a
 * coroutine host, since payment comes half a second after the close. A test therefore arms a
 * callback, sends events, and sees the result only once the engine has advanced.
 */
#include "game/ads/reward_call_back.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/scene/world.h"
#include "game/ads/full_video_call_back.h"
#include "game/ui/coroutine_manager.h"

namespace game {
namespace {

// Wires a callback object to counters. The lambdas capture this, so a Listener has to stay where
// it was built.
struct Listener {
  engine::Engine engine;
  // engine is declared first because this initialiser already uses its world.
  CoroutineManager& host = engine.world().CreateObject("UI").AddComponent<CoroutineManager>();
  std::shared_ptr<RewardCallBack> callBack = std::make_shared<RewardCallBack>();
  int rewards = 0;
  int reloads = 0;
  int loopRestarts = 0;

  Listener() {
    callBack->reLoadRewardVideo = [this] { ++reloads; };
    callBack->reInitAllVideo = [this] { ++loopRestarts; };
  }
  // Arms one payment. Arming again after a payment allows another; arming again before one
  // replaces it.
  void Show() {
    callBack->ArmReward([this] { ++rewards; });
  }
  // Events are matched by exact name, and a name not listed here sends nothing. The two closes
  // differ only in the network's reward flag.
  void Send(const std::string& event) {
    const std::string unit = "unit";
    if (event == "start") callBack->onRewardedVideoAdPlayStart(unit);
    if (event == "end") callBack->onRewardedVideoAdPlayEnd(unit);
    if (event == "reward") callBack->onReward(unit);
    if (event == "click") callBack->onRewardedVideoAdPlayClicked(unit);
    if (event == "failed") callBack->onRewardedVideoAdPlayFailed(unit, "4001", "broken");
    if (event == "close") callBack->onRewardedVideoAdClosed(unit, false);
    if (event == "close:reward") callBack->onRewardedVideoAdClosed(unit, true);
    if (event == "show") Show();
  }
};

struct Story {
  std::vector<std::string> events;
  int rewards;
};

void PrintTo(const Story& story, std::ostream* out) {
  for (const std::string& event : story.events) *out << event << ' ';
}

class RewardOrder : public ::testing::TestWithParam<Story> {};

// Only a play that reached its end since its start earns the reward, once, whatever the
// network's own reward flag or reward event say.
TEST_P(RewardOrder, GrantsOnlyAWatchedVideoOnce) {
  Listener listener;
  // The first request is armed here, so show inside a story stands for a second one.
  listener.Show();
  for (const std::string& event : GetParam().events) listener.Send(event);
  listener.engine.Advance(1);
  EXPECT_EQ(listener.rewards, GetParam().rewards);
}

// An end counts for the play started last: end, start, close pays 0 because the start clears the
// earlier end. An end that follows its close still pays, as in start, close, end. A second start,
// end, close adds nothing unless show has armed a new reward, which makes 2.
INSTANTIATE_TEST_SUITE_P(
    Orders, RewardOrder,
    ::testing::Values(
        Story{{"start", "end", "reward", "close:reward"}, 1}, Story{{"start", "end", "close"}, 1},
        Story{{"start", "click", "end", "close"}, 1}, Story{{"start", "close:reward"}, 0},
        Story{{"start", "reward", "close:reward"}, 0}, Story{{"end", "start", "close:reward"}, 0},
        Story{{"start", "end", "start", "close:reward"}, 0}, Story{{"start", "failed"}, 0},
        Story{{"start", "end", "close", "close:reward"}, 1},
        Story{{"start", "end", "close", "start", "end", "close"}, 1},
        Story{{"start", "end", "close", "show", "start", "end", "close"}, 2},
        Story{{"start", "close", "show", "start", "end", "close"}, 1},
        // Duplicated and reordered events of a watched video.
        Story{{"start", "end", "reward", "end", "reward", "close", "close"}, 1},
        Story{{"start", "close:reward", "end", "reward"}, 1},
        Story{{"start", "close", "close", "end", "end", "close"}, 1},
        Story{{"start", "end", "close", "end", "close"}, 1},
        // A close before the end with no end to follow, then a stale end after the next show.
        Story{{"start", "close", "start", "close"}, 0},
        Story{{"start", "close", "failed", "show", "end"}, 0},
        Story{{"start", "failed", "end", "close:reward"}, 0}));

TEST(RewardCallBack, RewardComesHalfASecondAfterTheClose) {
  Listener listener;
  listener.Show();
  for (const char* event : {"start", "end", "close"}) listener.Send(event);
  // 0.4 s falls short of the half second and 0.4 + 0.2 passes it, so the check does not hang on a
  // single frame.
  listener.engine.Advance(0.4);
  EXPECT_EQ(listener.rewards, 0);
  listener.engine.Advance(0.2);
  EXPECT_EQ(listener.rewards, 1);
}

TEST(RewardCallBack, EveryCloseReloadsAndRestartsTheLoopAndAFailedPlayReloads) {
  Listener listener;
  listener.Send("close");
  EXPECT_EQ(listener.reloads, 1);
  EXPECT_EQ(listener.loopRestarts, 1);
  // A failure reloads but leaves the loop alone: reloads goes to 2 while loopRestarts stays 1.
  listener.Send("failed");
  EXPECT_EQ(listener.reloads, 2);
  EXPECT_EQ(listener.loopRestarts, 1);
}

TEST(RewardCallBack, NoRewardOnceTheListenerIsGone) {
  Listener listener;
  listener.Show();
  for (const char* event : {"start", "end", "close"}) listener.Send(event);
  // Drops the test's reference between the close and the payment; the pending step must not pay
  // for a listener that has been let go.
  listener.callBack.reset();
  listener.engine.Advance(1);
  EXPECT_EQ(listener.rewards, 0);
}

TEST(FullVideoCallBack, ContinuationRunsOnceHalfASecondOfRealTimeAfterTheClose) {
  engine::Engine engine;
  engine.world().CreateObject("UI").AddComponent<CoroutineManager>();
  auto callBack = std::make_shared<FullVideoCallBack>();
  int next = 0;
  int reloads = 0;
  callBack->reLoadFullVideo = [&] { ++reloads; };
  callBack->onFullVideoClosed = [&] { ++next; };
  engine.clock().SetTimeScale(0);  // the end-of-level page holds the game
  callBack->onInterstitialAdClose("unit");
  callBack->onInterstitialAdClose("unit");
  engine.Advance(0.4);
  EXPECT_EQ(next, 0);
  engine.Advance(0.2);
  EXPECT_EQ(next, 1);
  // Each close reloads, but the first one uses up the continuation: two closes give 2 reloads and
  // 1 call.
  EXPECT_EQ(reloads, 2);
  callBack->onInterstitialAdFailedToPlayVideo("unit", "4001", "broken");
  EXPECT_EQ(reloads, 3);
}

}  // namespace
}  // namespace game
