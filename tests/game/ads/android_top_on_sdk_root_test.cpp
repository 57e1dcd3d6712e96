/*
 * Exercises the advert driver against the simulated network, moving the engine's clock by hand.
 * The tests follow loads from start-up through show, close and reload, then the two ways a missing
 * advert is asked for again: a delayed retry after a failure, and a slower loop that reloads
 * everything while a video is missing. Many checks count log lines, because each load request
 * writes one.
 */
#include "game/ads/android_top_on_sdk_root.h"

#include "tests/game/ads/ads_fixture.h"

namespace game {
namespace {

using testing::AdsFixture;

class Driver : public AdsFixture {};

TEST_F(Driver, StartUpLoadsEveryKindInItsOrder) {
  Build(sdk::AdMode::fill);
  std::vector<std::string> steps;
  for (const std::string& line : log.lines) {
    // rfind with position 0 is a prefix test. Network event lines have a space after the colon, so
    // they are left out and only the start-up steps remain.
    if (line.rfind("==>Arpu:p", 0) == 0 || line.rfind("==>Arpu:.", 0) == 0 || line == "TopOnSDK") {
      steps.push_back(line);
    }
  }
  EXPECT_EQ(steps, (std::vector<std::string>{"TopOnSDK", "==>Arpu:p1", "==>Arpu:p2", "==>Arpu:p3",
                                             "==>Arpu:.loadRewardAD", "==>Arpu:p4", "==>Arpu:p5",
                                             "==>Arpu:.loadFullScreenAD", "==>Arpu:p6",
                                             "==>Arpu:p7", "==>Arpu:.LoadBannerAD", "==>Arpu:p8"}));
  // No time has passed since Build, so no load has answered yet.
  EXPECT_FALSE(driver().RewardVideoReady());
  SettleLoads();
  EXPECT_TRUE(driver().RewardVideoReady());
  EXPECT_TRUE(driver().FullVideoReady());
  EXPECT_TRUE(network().BannerReady(driver().安卓BannerID));
  EXPECT_TRUE(driver().安卓全屏视频ID2号位.empty());
}

TEST_F(Driver, AWatchedVideoRewardsOnceAndTheNextOneIsLoaded) {
  Build(sdk::AdMode::fill);
  SettleLoads();
  int rewards = 0;
  ASSERT_TRUE(driver().ShowRewardVideo_Arpu([&] { ++rewards; }));
  // The refused call's callback adds 100, so if it ever ran the later counts of 0 and 1 would show
  // it.
  EXPECT_FALSE(driver().ShowRewardVideo_Arpu([&] { rewards += 100; })) << "already on screen";
  WatchRewarded(0.3);
  EXPECT_EQ(rewards, 0) << "the reward waits half a second after the close";
  // Now 0.6 seconds past the close, beyond the half-second wait.
  engine.Advance(0.3);
  EXPECT_EQ(rewards, 1);
  engine.Advance(network().loadLatency);
  EXPECT_TRUE(driver().RewardVideoReady()) << "reloaded after the close";
  // A further minute shows that the reward is not paid twice.
  engine.Advance(60);
  EXPECT_EQ(rewards, 1);
}

TEST_F(Driver, SkippedOrFailedVideosRewardNothingAndReload) {
  Build(sdk::AdMode::skip);
  SettleLoads();
  int rewards = 0;
  ASSERT_TRUE(driver().ShowRewardVideo_Arpu([&] { ++rewards; }));
  // One second is longer than the reward's half-second wait, so a reward wrongly granted would
  // have arrived by now.
  WatchRewarded(1);
  EXPECT_EQ(rewards, 0);
  EXPECT_TRUE(driver().RewardVideoReady()) << "reloaded after the skipped close";

  // A play that fails reloads at once.
  network().mode = sdk::AdMode::flaky;
  // At 100 the failure is certain, so the test does not depend on chance.
  network().flakyFailPercent = 100;
  int loads = network().loadRequests();
  // The show is still accepted; the failure only arrives with the next frame.
  ASSERT_TRUE(driver().ShowRewardVideo_Arpu([&] { ++rewards; }));
  engine.Frame(1.0 / 60);
  EXPECT_EQ(network().loadRequests(), loads + 1);
  engine.Advance(30);
  EXPECT_EQ(rewards, 0);
}

TEST_F(Driver, AFailedLoadIsRetriedOnceAfterTheDelay) {
  Build(sdk::AdMode::nofill, [](sdk::AdNetwork& ads) { ads.loadLatency = 0.5; });
  engine.Advance(0.6);  // every start-up load has failed and scheduled its retry
  EXPECT_EQ(log.Count("-->安卓循环加载激励广告"), 1);
  // A second failure before the retry fires replaces the pending retry.
  engine.Advance(3);
  // The first retry is due one delay after 0.5 s; this call, at 3.6 s, moves it to one delay after
  // 3.6 s.
  driver().激励广告循环加载机制();
  int before = log.Count("==>Arpu:.loadRewardAD");
  // Ends at 0.7 s plus the delay, past the first due time but short of the new one. The next 3
  // seconds cross the new one.
  engine.Advance(AndroidTopOnSDKRoot::kRetryDelay - 3 + 0.1);
  EXPECT_EQ(log.Count("==>Arpu:.loadRewardAD"), before) << "the first retry was replaced";
  engine.Advance(3);
  EXPECT_EQ(log.Count("==>Arpu:.loadRewardAD"), before + 1);
  // The other two kinds were not rescheduled: one load at start-up and one retry each.
  EXPECT_EQ(log.Count("==>Arpu:.loadFullScreenAD"), 2);
  EXPECT_EQ(log.Count("==>Arpu:.LoadBannerAD"), 2);
}

TEST_F(Driver, RetryWaitsRealTimeSoAHeldGameStillRetries) {
  Build(sdk::AdMode::nofill, [](sdk::AdNetwork& ads) { ads.loadLatency = 0.5; });
  // Game time stands still from here, so only a retry that counts real time can fire.
  engine.clock().SetTimeScale(0);
  engine.Advance(0.6 + AndroidTopOnSDKRoot::kRetryDelay + 0.1);
  EXPECT_EQ(log.Count("==>Arpu:.loadRewardAD"), 2);
}

TEST_F(Driver, TheLoopDoesNothingWhileBothVideosAreReady) {
  Build(sdk::AdMode::fill);
  SettleLoads();
  // Long enough for the loop to come round twice, yet each count stays at its single start-up
  // load.
  engine.Advance(2 * AndroidTopOnSDKRoot::循环初始化SDK时间 + 1);
  EXPECT_EQ(log.Count("==>Arpu:.loadRewardAD"), 1);
  EXPECT_EQ(log.Count("==>Arpu:.LoadBannerAD"), 1);
}

TEST_F(Driver, TheLoopReloadsEverythingWhileAVideoIsMissing) {
  // Answers that never come: nothing is ready, nothing fails, only the loop acts.
  Build(sdk::AdMode::fill, [](sdk::AdNetwork& ads) { ads.loadLatency = 1000; });
  // One second short of the first round; the 2 seconds that follow carry the clock just past it.
  engine.Advance(AndroidTopOnSDKRoot::循环初始化SDK时间 - 1);
  EXPECT_EQ(log.Count("==>Arpu:.loadRewardAD"), 1);
  engine.Advance(2);
  for (const char* load :
       {"==>Arpu:.loadRewardAD", "==>Arpu:.loadFullScreenAD", "==>Arpu:.LoadBannerAD"}) {
    EXPECT_EQ(log.Count(load), 2) << load;
  }
  engine.Advance(AndroidTopOnSDKRoot::循环初始化SDK时间);
  EXPECT_EQ(log.Count("==>Arpu:.loadRewardAD"), 3);
}

TEST_F(Driver, ACloseRestartsTheLoopsWait) {
  Build(sdk::AdMode::fill);
  SettleLoads();
  engine.Advance(40);
  // The interstitial's reload after its close never answers, so the loop has work when it
  // fires; the restarted loop must not fire at the old 55 s mark.
  network().loadLatency = 1000;
  ASSERT_TRUE(driver().ShowFullVideo_Arpu({}));
  engine.Advance(network().interstitialLength + network().closeAfterEnd + 0.1);
  EXPECT_FALSE(driver().FullVideoReady());
  int loads = log.Count("==>Arpu:.loadRewardAD");
  // Goes from beyond 40 s to beyond 60 s, over the old mark, while the wait begun at the close is
  // still running.
  engine.Advance(20);
  EXPECT_EQ(log.Count("==>Arpu:.loadRewardAD"), loads);
}

TEST_F(Driver, BannerPlacedAtTheBottomThenShownAgainUntilItReloads) {
  engine.SetScreenSize({1080, 1920});
  Build(sdk::AdMode::fill);
  SettleLoads();
  driver().ShowBannerAD();
  const std::string& banner = driver().安卓BannerID;
  sdk::BannerRect rect = network().BannerPlace(banner);
  // On a 1080x1920 screen the width is nine tenths of 1080. The banner is centred, (1080 - 972) /
  // 2 = 54, and touches the bottom edge, 1920 - 145 = 1775.
  EXPECT_EQ(rect.width, 972);
  EXPECT_EQ(rect.height, 145);
  EXPECT_EQ(rect.x, 54);
  EXPECT_EQ(rect.y, 1775);
  EXPECT_FALSE(rect.usesPixel);
  EXPECT_TRUE(driver().hasBannerShowed);
  driver().HideBannerAD();
  EXPECT_FALSE(network().BannerVisible(banner));
  // A narrower screen tells the two cases apart: a banner placed afresh could not keep a width of
  // 972 and still fit in 720.
  engine.SetScreenSize({720, 1280});
  driver().ShowBannerAD();
  EXPECT_TRUE(network().BannerVisible(banner));
  EXPECT_EQ(network().BannerPlace(banner).width, 972) << "shown again where it was";
}

}  // namespace
}  // namespace game
