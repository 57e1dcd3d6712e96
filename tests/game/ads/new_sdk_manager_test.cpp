/*
 * Plays reward videos, interstitials, icon adverts and analytics calls through the ads facade and
 * checks what is paid, logged and sent. The fixture tests call Build with a network mode, let
 * SettleLoads bring in adverts where one is needed, make a request, then move the engine clock up
 * to the close and past it. Rewards are counted by callbacks, so a late or repeated event shows up
 * as a wrong count. The last test drives the scene manager itself, because it needs one more ads
 * object for each scene load.
 */
#include "game/ads/new_sdk_manager.h"

#include <ostream>

#include "engine/scene/scene_manager.h"

#include "tests/game/ads/ads_fixture.h"

namespace game {
namespace {

using testing::AdsFixture;

constexpr const char* kTryAgain = "加载中,请稍后重试…";

class Facade : public AdsFixture {
 protected:
  // The event ids the analytics client has been sent, in order.
  std::vector<std::string> SentIds() const {
    // Each line the client holds is one JSON object. Lines of another kind are passed over, so
    // they cannot disturb a comparison of event ids.
    std::vector<std::string> ids;
    for (const std::string& line : analytics().lines()) {
      auto json = nlohmann::json::parse(line);
      if (json["kind"] == "event") ids.push_back(json["id"]);
    }
    return ids;
  }
};

TEST_F(Facade, NoVideoReadyShowsTheTipEachTimeAndNeverRewards) {
  Build(sdk::AdMode::nofill);
  int rewards = 0;
  facade().Arpu_NewCommonAllPlatShowRewardVideo([&] { ++rewards; }, NewSDKManager::奥义升级);
  facade().Arpu_NewCommonAllPlatShowRewardVideo([&] { ++rewards; }, NewSDKManager::忍术重铸);
  EXPECT_EQ(log.Count(kTryAgain), 2);
  EXPECT_EQ(SentIds(), (std::vector<std::string>{"UniqueUp", "RevertNinjaSkill"}));
  // Two minutes leave room for load retries; a dropped request must not be kept and paid later.
  engine.Advance(120);
  EXPECT_EQ(rewards, 0);
  EXPECT_EQ(network().shows(), 0);
}

TEST_F(Facade, AVideoClosedEarlyGrantsNothingAndTheNextWatchedOneGrantsOnce) {
  Build(sdk::AdMode::skip);
  SettleLoads();
  int early = 0;
  facade().Arpu_NewCommonAllPlatShowRewardVideo([&] { ++early; }, NewSDKManager::三倍BOSS奖励);
  WatchRewarded(1);
  // The mode changes on the running network, so both videos go through the same facade. A callback
  // left armed by the skipped video would raise early here.
  network().mode = sdk::AdMode::fill;
  SettleLoads();
  int watched = 0;
  facade().Arpu_NewCommonAllPlatShowRewardVideo([&] { ++watched; }, NewSDKManager::再抽一次);
  WatchRewarded(1);
  engine.Advance(60);
  EXPECT_EQ(early, 0);
  EXPECT_EQ(watched, 1);
  EXPECT_EQ(facade().rewardsGranted, 1);
  EXPECT_EQ(log.Count(kTryAgain), 0);
  EXPECT_EQ(SentIds(), (std::vector<std::string>{"BossReward", "DrawAgain"}));
}

TEST_F(Facade, ASecondRequestBeforeTheCloseReplacesTheFirstReward) {
  Build(sdk::AdMode::fill);
  SettleLoads();
  int first = 0;
  int second = 0;
  facade().Arpu_NewCommonAllPlatShowRewardVideo([&] { ++first; }, NewSDKManager::奥义升级);
  // The first video is on screen, so this one finds nothing ready and is dropped.
  facade().Arpu_NewCommonAllPlatShowRewardVideo([&] { ++second; }, NewSDKManager::奥义升级);
  // One close settles both requests: the armed callback pays, and the dropped one has left only
  // its tip.
  WatchRewarded(1);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 0);
  EXPECT_EQ(log.Count(kTryAgain), 1);
}

struct HostileCase {
  sdk::AdMode mode;
  std::vector<sdk::AdNetwork::HostileTrick> tricks;  // empty: drawn from the seed
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// HostileCase. A case prints as its mode followed by the trick numbers.
void PrintTo(const HostileCase& c, std::ostream* out) {
  *out << sdk::AdModeName(c.mode);
  for (auto trick : c.tricks) *out << ' ' << int(trick);
}

// AdsFixture already brings the test base class, so the parameter comes from WithParamInterface;
// TestWithParam would add that base a second time.
class HostileNetwork : public AdsFixture, public ::testing::WithParamInterface<HostileCase> {};

// However the network repeats, drops or reorders its events, each video played to its end
// pays its own reward once, and nothing else pays.
TEST_P(HostileNetwork, GrantsExactlyTheCompletedVideosOnceEach) {
  Build(GetParam().mode, [&](sdk::AdNetwork& ads) { ads.hostileTricks = GetParam().tricks; });
  constexpr int kRequests = 12;
  // One slot per request, sized up front and not grown afterwards, because each callback keeps a
  // reference to its slot.
  std::vector<int> grants(kRequests, 0);
  for (int& granted : grants) {
    SettleLoads();
    // Without a ready video the request would be dropped and the round would prove nothing.
    ASSERT_TRUE(driver().RewardVideoReady());
    facade().Arpu_NewCommonAllPlatShowRewardVideo([&granted] { ++granted; },
                                                  NewSDKManager::再抽一次);
    WatchRewarded(1);
  }
  // Gives events still on their way a minute to arrive before the slots are counted.
  engine.Advance(60);
  int total = 0;
  for (int granted : grants) {
    // The sum alone would hide a mix-up: slots of 2 and 0 add up to two completed videos, so each
    // slot has its own limit.
    EXPECT_LE(granted, 1) << "a video paid twice";
    total += granted;
  }
  EXPECT_EQ(total, network().videosCompleted());
  // Pins the total to 0 for videos that are closed early, instead of resting on the network's
  // tally alone.
  if (GetParam().mode == sdk::AdMode::skip) {
    EXPECT_EQ(total, 0);
  }
  EXPECT_EQ(facade().rewardsGranted, total);
  EXPECT_EQ(network().shows(), kRequests);
}

using Trick = sdk::AdNetwork::HostileTrick;
// The first four cases fix the tricks, the fifth leaves them to the seed, and the last two send
// the same loop through skip and fill.
INSTANTIATE_TEST_SUITE_P(
    Tricks, HostileNetwork,
    ::testing::Values(HostileCase{sdk::AdMode::hostile, {Trick::duplicates}},
                      HostileCase{sdk::AdMode::hostile, {Trick::closeEarly}},
                      HostileCase{sdk::AdMode::hostile, {Trick::closeBeforeEnd}},
                      HostileCase{sdk::AdMode::hostile,
                                  {Trick::closeEarly, Trick::closeBeforeEnd, Trick::duplicates}},
                      HostileCase{sdk::AdMode::hostile, {}}, HostileCase{sdk::AdMode::skip, {}},
                      HostileCase{sdk::AdMode::fill, {}}));

TEST_F(Facade, InterstitialContinuationRunsAtOnceWithoutAnAdvertOrAfterIt) {
  Build(sdk::AdMode::nofill);
  int next = 0;
  facade().Arpu_NewCommonAllPlayShowFullVideo([&] { ++next; }, NewSDKManager::通关成功);
  // With nothing loaded the continuation runs inside the call, before the clock moves.
  EXPECT_EQ(next, 1) << "the end-of-level page opens normally";
  facade().Arpu_NewCommonAllPlayShowFullVideo({}, NewSDKManager::通关失败);
  EXPECT_EQ(SentIds(), (std::vector<std::string>{"LevelFinish", "LevelFaild"}));

  network().mode = sdk::AdMode::fill;
  // Covers the wait before the next load attempt, the load itself and half a second to spare.
  engine.Advance(AndroidTopOnSDKRoot::kRetryDelay + network().loadLatency + 0.5);
  ASSERT_TRUE(driver().FullVideoReady());
  engine.clock().SetTimeScale(0);  // the page holds the game while the advert plays
  facade().Arpu_NewCommonAllPlayShowFullVideo([&] { ++next; }, NewSDKManager::通关成功);
  EXPECT_EQ(next, 1);
  // Playing length plus closing delay lead to the close, two frames absorb rounding to frame
  // steps, and 0.3 s stays inside the half-second wait. The next 0.3 s make about 0.6 s, so the
  // continuation has run even at time scale 0.
  engine.Advance(network().interstitialLength + network().closeAfterEnd + 2.0 / 60 + 0.3);
  EXPECT_EQ(next, 1);
  engine.Advance(0.3);
  EXPECT_EQ(next, 2);
}

TEST_F(Facade, IconAdvertAtEachPlaceAndHidden) {
  Build(sdk::AdMode::fill);
  facade().ShowIconAD(1);
  EXPECT_EQ(activity().iconAd().x, 0) << "no size reported yet";
  SettleLoads();  // the size answers and the banner have arrived
  ASSERT_EQ(bridge().iconWidth, 108);

  // x is the offset expected on both axes.
  struct Place {
    int position;
    std::string id;
    int x;
  };
  for (const Place& place : {Place{1, facade().settings.iconAdMainMenu, 5},
                             Place{2, facade().settings.iconAdLevelEnd, 5}, Place{7, "", 0}}) {
    // Read before the call, so that every show has to add exactly one dismissal, in the first
    // round too.
    int dismisses = activity().dismissCount();
    facade().ShowIconAD(place.position);
    EXPECT_EQ(activity().dismissCount(), dismisses + 1) << "the old one goes first";
    EXPECT_TRUE(activity().iconAdShown());
    EXPECT_EQ(activity().iconAd().adId, place.id) << place.position;
    EXPECT_EQ(activity().iconAd().x, place.x);
    EXPECT_EQ(activity().iconAd().y, place.x);
    EXPECT_FLOAT_EQ(activity().iconAd().rate, 0.45f);
    EXPECT_TRUE(network().BannerVisible(driver().安卓BannerID));
  }
  // If both places shared one id, the loop above could not tell them apart.
  EXPECT_NE(facade().settings.iconAdMainMenu, facade().settings.iconAdLevelEnd);

  facade().CloseIconAD();
  EXPECT_FALSE(activity().iconAdShown());
  EXPECT_FALSE(network().BannerVisible(driver().安卓BannerID));
  EXPECT_EQ(log.Count("关闭内推广告"), 1);
}

TEST_F(Facade, StaticAnalyticsReachTheClientOrDoNothing) {
  NewSDKManager::LevelStart("1");  // no ads object yet: one log line, no crash
  EXPECT_EQ(NewSDKManager::Analytics(), nullptr);
  Build(sdk::AdMode::fill);
  NewSDKManager::LevelStart("3");
  NewSDKManager::LevelFinish("3");
  NewSDKManager::LevelFail("4");
  NewSDKManager::SendEvent("level1");
  // Four calls since Build give four events, so the call made before it was not queued. The
  // assertion also guards the read of the first line.
  ASSERT_EQ(analytics().eventCount(), 4);
  EXPECT_NE(analytics().lines()[0].find(R"("level_start")"), std::string::npos);
}

TEST_F(Facade, ASecondAdsObjectRemovesItselfAndStartsNothing) {
  Build(sdk::AdMode::fill);
  engine::GameObject* first = object;
  EXPECT_EQ(first->sceneId(), engine::World::kPersistentScene);
  // Taken before the second object exists, so a load it sets off on the first network shows as a
  // difference at the end.
  int loads = network().loadRequests();

  engine::GameObject* second = nullptr;
  world.Build([&] { second = &BuildAds(world, context); });
  EXPECT_EQ(log.Count("已经删除多余的NewSDKManager"), 1);
  EXPECT_EQ(log.Count("TopOnSDK"), 1);
  EXPECT_EQ(log.Count("==>New P1"), 1);
  // Read before the frame below, after which the world holds only the first manager.
  EXPECT_EQ(second->GetComponent<sdk::AdNetwork>()->loadRequests(), 0);
  engine.Frame(1.0 / 60);
  EXPECT_EQ(world.Find("NewSDKManager"), first);
  EXPECT_EQ(world.FindObjectsOfType<NewSDKManager>(true).size(), 1u);
  EXPECT_EQ(&NewSDKManager::Instance(), &facade());
  EXPECT_EQ(network().loadRequests(), loads);
}

// Each scene brings its own ads object, as the game scene does when it is loaded again.
TEST(AdsObject, SurvivesSceneChangesWithoutASecondSetOfAdverts) {
  testing::LogLines log;
  engine::Engine engine;
  AdsSetup setup;
  setup.settingsFile = testing::ShippedSettings();
  // Both registered scenes use this builder, so each load makes a fresh coroutine host and one
  // more ads object.
  auto scene = [&](engine::World& world, std::shared_ptr<void>) {
    world.CreateObject("UI").AddComponent<CoroutineManager>();
    SceneContext context;
    context.world = &world;
    context.ads = &setup;
    BuildAds(world, context);
  };
  engine.scenes().Register(1, {"first", nullptr, scene});
  engine.scenes().Register(2, {"second", nullptr, scene});
  engine.scenes().LoadScene(1);
  NewSDKManager& kept = NewSDKManager::Instance();
  engine.Advance(2);
  engine.scenes().LoadScene(2);
  engine.Advance(2);
  engine.scenes().LoadScene(1);
  engine.Advance(2);

  EXPECT_EQ(engine.world().FindObjectsOfType<NewSDKManager>(true).size(), 1u);
  EXPECT_EQ(&NewSDKManager::Instance(), &kept);
  // Three loads build three ads objects: the first is kept and the other two remove themselves.
  EXPECT_EQ(log.Count("已经删除多余的NewSDKManager"), 2);
  EXPECT_EQ(log.Count("TopOnSDK"), 1);
  // One reward load serves all three scenes, and its video is still ready below.
  EXPECT_EQ(log.Count("==>Arpu:.loadRewardAD"), 1);
  EXPECT_TRUE(kept.gameObject().GetComponent<AndroidTopOnSDKRoot>()->RewardVideoReady());

  // Its delayed reward finds the new scene's UI-animation component.
  int rewards = 0;
  kept.Arpu_NewCommonAllPlatShowRewardVideo([&] { ++rewards; }, NewSDKManager::奥义升级);
  // Long enough for the video to play out, close and pay after its delay.
  engine.Advance(20);
  EXPECT_EQ(rewards, 1);
}

}  // namespace
}  // namespace game
