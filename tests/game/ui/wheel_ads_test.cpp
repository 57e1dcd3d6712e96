#include <string>

#include <gtest/gtest.h>

#include "game/scenes/ads_builder.h"
#include "sdk/ads/ad_network.h"
#include "tests/game/ui/wheel_fixture.h"

namespace game::testing {
namespace {

// The wheel with the ads object of the scene; the network fills in a second and a half.
class WheelWithAds : public Wheel {
 protected:
  void SetUpAds(sdk::AdMode mode) {
    setup.mode = mode;
    setup.settingsFile = std::string(DARTDOJO_SOURCE_DIR) + "/data/settings.json";
    context.ads = &setup;
    BuildAds(world, context);
    engine.Advance(3);
    network = world.FindObjectOfType<sdk::AdNetwork>();
    ASSERT_NE(network, nullptr);
  }

  // Spins once for free and lets the prize tip end.
  void FreeSpin() {
    wheelView->drawBtn->Click();
    engine.Advance(7);
    ASSERT_TRUE(wheelView->videoBtn->gameObject().activeSelf());
  }

  AdsSetup setup;
  sdk::AdNetwork* network = nullptr;
};

TEST_F(WheelWithAds, TheVideoSpinRunsOnlyAfterACompletedVideoThenThePageClosesWithoutAnAdvert) {
  SetUpAds(sdk::AdMode::fill);
  engine.clock().SetTimeScale(0);
  FreeSpin();
  const int showsBefore = network->shows();
  wheelView->videoBtn->Click();
  engine.Advance(5);
  EXPECT_EQ(wheel->count, 1) << "no spin while the video plays";
  engine.Advance(20);
  EXPECT_EQ(network->videosCompleted(), 1);
  EXPECT_EQ(wheel->count, 2);
  EXPECT_FALSE(WheelShown());
  EXPECT_TRUE(PageShown());
  // The video was the only advert shown: the end-of-level page asked for no interstitial.
  EXPECT_EQ(network->shows(), showsBefore + 1);
}

class WheelWithoutVideo : public WheelWithAds, public ::testing::WithParamInterface<sdk::AdMode> {};

TEST_P(WheelWithoutVideo, ASkippedOrMissingVideoGrantsNoSpinAndKeepsTheOffer) {
  SetUpAds(GetParam());
  FreeSpin();
  const int money = store.GetCurrentMoneyNum();
  wheelView->videoBtn->Click();
  engine.Advance(25);
  EXPECT_EQ(wheel->count, 1);
  EXPECT_EQ(store.GetCurrentMoneyNum(), money);
  EXPECT_TRUE(WheelShown());
  EXPECT_TRUE(wheelView->videoBtn->gameObject().activeSelf());
}

INSTANTIATE_TEST_SUITE_P(SkipAndNoFill, WheelWithoutVideo,
                         ::testing::Values(sdk::AdMode::skip, sdk::AdMode::nofill));

TEST_F(WheelWithAds, ClosingBeforeAnySpinAsksForTheInterstitial) {
  SetUpAds(sdk::AdMode::fill);
  const int showsBefore = network->shows();
  wheelView->closeBtn->Click();
  EXPECT_FALSE(WheelShown());
  EXPECT_TRUE(PageShown());
  EXPECT_EQ(network->shows(), showsBefore + 1);
}

}  // namespace
}  // namespace game::testing
