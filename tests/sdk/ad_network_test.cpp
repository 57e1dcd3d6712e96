/*
 * Drives AdNetwork through loads and shows and compares the order of the events its listeners hear
 * with a written story. A Network holds an engine, the component under test and one Recorder
 * registered for all three advert kinds; the network answers on engine time, so the tests
 * alternate a request with a stretch of that time. A show ends either through the mode's simulated
 * viewer or through a player who plays, skips and closes the advert while the engine stands still.
 * The later tests cover replayed closes, seeded randomness, refused or repeated requests and
 * banners.
 */
#include "sdk/ads/ad_network.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/engine.h"
#include "engine/platform/input_record.h"
#include "engine/platform/input_record_writer.h"
#include "engine/platform/input_replayer.h"
#include "engine/scene/world.h"
#include "engine/storage/temp_folder.h"

namespace sdk {
namespace {

// Writes every event it hears as one word, so a run's whole story is one list.
class Recorder : public RewardVideoListener, public InterstitialListener, public BannerListener {
 public:
  // One list serves all three listener interfaces and words such as "loaded" are the same for
  // each, so a test that reads it must work with one advert kind at a time.
  std::vector<std::string> events;

  void onRewardedVideoAdLoaded(const std::string&) override { events.push_back("loaded"); }
  void onRewardedVideoAdFailed(const std::string&, const std::string& code,
                               const std::string&) override {
    // The code is kept for rewarded loads only, so that a story can tell 2001, 2002 and 3001
    // apart.
    events.push_back("load_failed:" + code);
  }
  void onRewardedVideoAdPlayStart(const std::string&) override { events.push_back("start"); }
  void onRewardedVideoAdPlayEnd(const std::string&) override { events.push_back("end"); }
  void onRewardedVideoAdPlayFailed(const std::string&, const std::string&,
                                   const std::string&) override {
    events.push_back("play_failed");
  }
  void onRewardedVideoAdPlayClicked(const std::string&) override { events.push_back("click"); }
  void onReward(const std::string&) override { events.push_back("reward"); }
  void onRewardedVideoAdClosed(const std::string&, bool isReward) override {
    // The close's own flag is written apart from onReward, as the two can come in either order and
    // the stories check both.
    events.push_back(isReward ? "closed:reward" : "closed:none");
  }

  void onInterstitialAdLoaded(const std::string&) override { events.push_back("loaded"); }
  void onInterstitialAdLoadFail(const std::string&, const std::string&,
                                const std::string&) override {
    events.push_back("load_failed");
  }
  void onInterstitialAdShow(const std::string&) override { events.push_back("show"); }
  void onInterstitialAdClose(const std::string&) override { events.push_back("closed"); }
  void onInterstitialAdClick(const std::string&) override { events.push_back("click"); }
  void onInterstitialAdStartPlayingVideo(const std::string&) override { events.push_back("start"); }
  void onInterstitialAdEndPlayingVideo(const std::string&) override { events.push_back("end"); }
  void onInterstitialAdFailedToPlayVideo(const std::string&, const std::string&,
                                         const std::string&) override {
    events.push_back("play_failed");
  }
  void onInterstitialAdFailedToShow(const std::string&) override {
    events.push_back("show_failed");
  }

  void onBannerAdLoaded(const std::string&) override { events.push_back("loaded"); }
  void onBannerAdLoadFail(const std::string&, const std::string&, const std::string&) override {
    events.push_back("load_failed");
  }
  // Left empty so that impressions, clicks, closes and refreshes of a banner add no words to the
  // list.
  void onBannerAdImpress(const std::string&) override {}
  void onBannerAdClick(const std::string&) override {}
  void onBannerAdClose(const std::string&) override {}
  void onBannerAdAutoRefresh(const std::string&) override {}
  void onBannerAdAutoRefreshFail(const std::string&, const std::string&,
                                 const std::string&) override {}
};

const std::string kUnit = "unit";

// Members are built in the order they are declared, and the constructor's body runs after all of
// them. The engine must therefore stay above ads, which is a reference to a component in that
// engine's world.
struct Network {
  // The seed goes to the engine, whose random source decides the draws of the flaky and hostile
  // modes.
  explicit Network(AdMode mode, uint64_t seed = 1) : engine(seed) {
    ads.mode = mode;
    ads.Init("app", "key");
    ads.SetRewardListener(recorder);
    ads.SetInterstitialListener(recorder);
    ads.SetBannerListener(recorder);
  }
  // Loads a rewarded video and, when it fills, shows it and waits for its close. False when the
  // load failed.
  bool LoadAndWatchRewarded() {
    ads.LoadRewardedVideo(kUnit);
    engine.Advance(ads.loadLatency + 0.1);
    // False stands for a failed load only; a show that is skipped or fails to play still returns
    // true.
    if (!ads.RewardedVideoReady(kUnit)) return false;
    ads.ShowRewardedVideo(kUnit);
    // Waits past the length, the closing pause and a margin, so that a caller's next load does not
    // meet a show still running.
    engine.Advance(ads.videoLength + ads.closeAfterEnd + 0.5);
    return true;
  }

  engine::Engine engine;
  AdNetwork& ads = engine.world().CreateObject("ads").AddComponent<AdNetwork>();
  std::shared_ptr<Recorder> recorder = std::make_shared<Recorder>();
};

using Trick = AdNetwork::HostileTrick;

struct RewardedCase {
  AdMode mode;
  std::vector<std::string> story;
  // Compared with videosCompleted(), which counts a video once however often its end is announced.
  int completed = 0;
  std::vector<Trick> tricks = {};
};

// GoogleTest finds this by the type's namespace and prints the case with it when a test fails, so
// it must stay beside RewardedCase. Tricks appear as their enum numbers.
void PrintTo(const RewardedCase& c, std::ostream* out) {
  *out << AdModeName(c.mode);
  for (Trick trick : c.tricks) *out << ' ' << int(trick);
}

class RewardedStory : public ::testing::TestWithParam<RewardedCase> {};

// Loads, then shows whenever ready: the network's events follow the viewer the mode describes.
TEST_P(RewardedStory, EventsFollowTheMode) {
  Network net(GetParam().mode);
  net.ads.hostileTricks = GetParam().tricks;
  net.ads.LoadRewardedVideo(kUnit);
  // Even a load that will fill is not ready inside the call that asked for it.
  EXPECT_FALSE(net.ads.RewardedVideoReady(kUnit));
  net.engine.Advance(net.ads.loadLatency + 0.1);
  // The nofill case skips this block, and its whole story is the one failed load.
  if (net.ads.RewardedVideoReady(kUnit)) {
    net.ads.ShowRewardedVideo(kUnit);
    EXPECT_FALSE(net.ads.RewardedVideoReady(kUnit)) << "a show uses up the loaded advert";
    // The extra second leaves room for what a hostile network sends after the close, such as the
    // late "end" and "reward" of closeBeforeEnd.
    net.engine.Advance(net.ads.videoLength + net.ads.closeAfterEnd + 1);
  }
  // The whole list is compared, so a missing, repeated or swapped event fails the case.
  EXPECT_EQ(net.recorder->events, GetParam().story);
  EXPECT_FALSE(net.ads.RewardedVideoReady(kUnit));
  EXPECT_EQ(net.ads.videosCompleted(), GetParam().completed);
}

// The hostile rows show what a listener has to bear. With duplicates the reward is heard twice
// while one video counts as completed; with closeBeforeEnd the close comes ahead of the reward,
// and the video still counts.
INSTANTIATE_TEST_SUITE_P(
    Modes, RewardedStory,
    ::testing::Values(
        RewardedCase{AdMode::fill, {"loaded", "start", "end", "reward", "closed:reward"}, 1},
        RewardedCase{AdMode::skip, {"loaded", "start", "closed:none"}},
        RewardedCase{AdMode::nofill, {"load_failed:3001"}},
        RewardedCase{
            AdMode::hostile,
            {"loaded", "start", "end", "reward", "end", "reward", "closed:reward", "closed:reward"},
            1,
            {Trick::duplicates}},
        RewardedCase{AdMode::hostile, {"loaded", "start", "closed:none"}, 0, {Trick::closeEarly}},
        RewardedCase{AdMode::hostile,
                     {"loaded", "start", "closed:reward", "end", "reward"},
                     1,
                     {Trick::closeBeforeEnd}}));

// A player at the window: the show covers the screen and plays on the window's clock while the
// engine is held; nothing reaches the listener until the player closes it, and then the same
// story as the mode's simulated viewer tells.
struct PlayerCase {
  AdMode mode;
  // True when the player presses skip as soon as it is allowed; otherwise the advert plays on to
  // its end.
  bool playerSkips;
  std::vector<std::string> story;
  int completed = 0;
  std::vector<Trick> tricks = {};
};

void PrintTo(const PlayerCase& c, std::ostream* out) {
  *out << AdModeName(c.mode) << (c.playerSkips ? " skipped" : " watched");
  for (Trick trick : c.tricks) *out << ' ' << int(trick);
}

class PlayerStory : public ::testing::TestWithParam<PlayerCase> {};

TEST_P(PlayerStory, TheCloseTellsTheStory) {
  const PlayerCase& c = GetParam();
  Network net(c.mode);
  net.ads.viewer = AdViewer::player;
  net.ads.hostileTricks = c.tricks;
  net.ads.LoadRewardedVideo(kUnit);
  net.engine.Advance(net.ads.loadLatency + 0.1);
  ASSERT_TRUE(net.ads.RewardedVideoReady(kUnit));
  net.ads.ShowRewardedVideo(kUnit);
  // The full-screen advert is looked for after a short stretch of engine time, not straight after
  // the call.
  net.engine.Advance(0.05);
  // Good only until the next Advance after the close: from then on fullScreenAd() is null, and
  // this pointer must not be read.
  const FullScreenAd* ad = net.ads.fullScreenAd();
  ASSERT_NE(ad, nullptr);
  // A copy, since the recorder's own list goes on growing.
  const std::vector<std::string> before = net.recorder->events;

  // The engine is held: only the advert's own clock moves.
  EXPECT_FALSE(ad->canSkip());
  // Before skipAfter the advert cannot be skipped, and a close is ignored.
  net.ads.CloseFullScreenAd();
  EXPECT_FALSE(ad->closed) << "closed before its end";
  // Half a second past the limit, so that a skip is surely allowed.
  net.ads.PlayFullScreenAd(net.ads.skipAfter + 0.5);
  if (c.playerSkips) net.ads.SkipFullScreenAd();
  // An advert that was skipped, by the player or by the network, is over already and has no
  // countdown left to check.
  if (!ad->over()) {
    // The seconds left are rounded up. With a length of 15 and a skip limit of 5, 5.5 seconds have
    // played, 9.5 remain and 10 is shown.
    EXPECT_EQ(ad->secondsLeft(), static_cast<int>(net.ads.videoLength - net.ads.skipAfter));
    // Playing the full length again from the middle runs past the end; the advert must stop there,
    // with 0 seconds left and not fewer.
    net.ads.PlayFullScreenAd(net.ads.videoLength);
  }
  EXPECT_TRUE(ad->over());
  EXPECT_EQ(ad->secondsLeft(), 0);
  // The close is taken while the engine stands still, but its events wait for the engine to move.
  net.ads.CloseFullScreenAd();
  EXPECT_EQ(net.recorder->events, before) << "heard while the game was held";

  // A tenth of a second is enough for the whole story, because the video's time has already passed
  // on the advert's own clock.
  net.engine.Advance(0.1);
  EXPECT_EQ(net.ads.fullScreenAd(), nullptr);
  EXPECT_EQ(net.recorder->events, c.story);
  EXPECT_EQ(net.ads.videosCompleted(), c.completed);
}

// There is no nofill row, since the test requires a loaded advert.
INSTANTIATE_TEST_SUITE_P(
    Modes, PlayerStory,
    ::testing::Values(
        PlayerCase{AdMode::fill, false, {"loaded", "start", "end", "reward", "closed:reward"}, 1},
        PlayerCase{AdMode::fill, true, {"loaded", "start", "closed:none"}},
        // The skipping network's viewer skips for the player, who can then only close.
        PlayerCase{AdMode::skip, false, {"loaded", "start", "closed:none"}},
        PlayerCase{
            AdMode::hostile,
            false,
            {"loaded", "start", "end", "reward", "end", "reward", "closed:reward", "closed:reward"},
            1,
            {Trick::duplicates}},
        PlayerCase{
            AdMode::hostile, false, {"loaded", "start", "closed:none"}, 0, {Trick::closeEarly}},
        PlayerCase{AdMode::hostile,
                   false,
                   {"loaded", "start", "closed:reward", "end", "reward"},
                   1,
                   {Trick::closeBeforeEnd}}));

// What the listener had heard after each frame.
using Heard = std::vector<size_t>;

// Plays a rewarded show for a player at the window, closed (skipped or watched) while the game
// is held, or by a replay of its record; what was heard after each frame.
Heard PlayAShow(Network& net, bool playerCloses, bool skip) {
  // Set in the replayed run too, so that both runs put up the same kind of advert and differ only
  // in who closes it.
  net.ads.viewer = AdViewer::player;
  net.ads.LoadRewardedVideo(kUnit);
  net.engine.Advance(net.ads.loadLatency + 0.1);
  net.ads.ShowRewardedVideo(kUnit);
  Heard heard;
  for (int frame = 0; frame < 30; ++frame) {
    net.engine.Frame(engine::Engine::kHeadlessFrame);
    // Counts after each frame catch a replay that tells the right story at the wrong time, which
    // the event list alone would not show.
    heard.push_back(net.recorder->events.size());
    // The close comes after frame 10 has been counted, so its events can show up from the entry of
    // frame 11 onwards.
    if (playerCloses && frame == 10) {
      net.ads.PlayFullScreenAd(skip ? net.ads.skipAfter + 0.5 : net.ads.videoLength);
      if (skip) net.ads.SkipFullScreenAd();
      net.ads.CloseFullScreenAd();
    }
  }
  return heard;
}

// A player's close is an input of the session: its record holds it, and the replay closes the
// advert the same way, the game going on from the same frame.
TEST(AdNetwork, APlayersCloseIsRecordedAndReplayedToTheSameFrame) {
  for (const bool skip : {false, true}) {
    engine::TempFolder folder;
    std::string error;
    std::vector<std::string> story;
    Heard played;
    {
      // The recorded session lives in a block of its own; its engine is gone before the record is
      // loaded and replayed.
      Network net(AdMode::fill);
      // Recording starts before the load is asked for, so the record covers the whole show.
      net.engine.StartRecording(
          engine::InputRecordWriter::Open(folder / "ads.jsonl", nlohmann::json::object(), &error));
      ASSERT_NE(net.engine.recording(), nullptr) << error;
      played = PlayAShow(net, true, skip);
      ASSERT_TRUE(net.engine.recording()->Finish(std::nullopt, &error)) << error;
      // Copied out, as the recorder ends with this block.
      story = net.recorder->events;
    }
    // Makes sure the recorded show really ended as meant; otherwise two runs that both stayed open
    // would match.
    EXPECT_EQ(story.back(), skip ? "closed:none" : "closed:reward");
    const std::optional<engine::InputRecord> record =
        engine::InputRecord::Load(folder / "ads.jsonl", &error);
    ASSERT_TRUE(record) << error;
    // A new engine with the same default seed, so that the record is the only source of the close.
    Network net(AdMode::fill);
    auto& replayer =
        net.engine.world().CreateObject("replay").AddComponent<engine::InputReplayer>(*record);
    // With playerCloses false nothing in PlayAShow closes the advert, so equal counts can come
    // only from the replayer.
    EXPECT_EQ(PlayAShow(net, false, skip), played) << (skip ? "skipped" : "watched");
    EXPECT_EQ(net.recorder->events, story);
    EXPECT_EQ(replayer.mismatches(), 0u);
  }
}

// Without a script every show draws its trick from the seeded source: the same seed, the same
// mixture, and every trick turns up.
TEST(AdNetwork, HostileShowsMixTheirTricksByTheSeed) {
  auto run = [](uint64_t seed) {
    Network net(AdMode::hostile, seed);
    // All 24 loads must fill, because the sum at the end takes one show for each round.
    for (int i = 0; i < 24; ++i) EXPECT_TRUE(net.LoadAndWatchRewarded()) << "hostile loads fill";
    return std::pair(net.recorder->events, net.ads.videosCompleted());
  };
  auto [events, completed] = run(11);
  EXPECT_EQ(run(11), std::pair(events, completed));
  auto count = [&](const std::string& event) {
    return std::count(events.begin(), events.end(), event);
  };
  EXPECT_GT(count("closed:none"), 0);
  // A duplicated show sends "end" twice but completes one video, so the ends outnumber the
  // completed videos.
  EXPECT_GT(count("end"), completed) << "some play-ends were sent twice";
  std::string joined;
  for (const std::string& event : events) joined += event + ' ';
  // Joined into one text, neighbours can be searched for. The next show would begin with "loaded",
  // so an "end" right after a close belongs to the same show.
  EXPECT_NE(joined.find("closed:reward end"), std::string::npos) << "some closes came first";
  // Each show completes unless it was closed early: with 6 closes without a reward, 18 videos
  // would be completed.
  EXPECT_EQ(completed, 24 - count("closed:none"));
}

TEST(AdNetwork, NothingLoadsBeforeInitialisationOrWithoutAPlacement) {
  Network net(AdMode::fill);
  AdNetwork& fresh = net.engine.world().CreateObject("other").AddComponent<AdNetwork>();
  fresh.SetRewardListener(net.recorder);
  // An empty app id leaves this second network uninitialised, so its load fails with 2001. The
  // first network is initialised and fails with 2002 for the empty placement.
  fresh.Init("", "key");
  fresh.LoadRewardedVideo(kUnit);
  net.ads.LoadRewardedVideo("");
  net.engine.Advance(2);
  EXPECT_EQ(net.recorder->events,
            (std::vector<std::string>{"load_failed:2001", "load_failed:2002"}));
  EXPECT_FALSE(fresh.RewardedVideoReady(kUnit));
}

TEST(AdNetwork, EventsNeverArriveInsideTheCallThatCausedThem) {
  Network net(AdMode::fill);
  // No latency is the hardest case: the answer is due at once and must still wait for the next
  // frame.
  net.ads.loadLatency = 0;
  net.ads.LoadRewardedVideo(kUnit);
  EXPECT_TRUE(net.recorder->events.empty());
  net.engine.Frame(1.0 / 60);
  ASSERT_TRUE(net.ads.RewardedVideoReady(kUnit));
  net.recorder->events.clear();
  net.ads.ShowRewardedVideo(kUnit);
  EXPECT_TRUE(net.recorder->events.empty());
}

TEST(AdNetwork, ARepeatedLoadAndAShowWhileNotReadyChangeNothing) {
  Network net(AdMode::fill);
  // Nothing is loaded yet, so this show is dropped and not kept for later; shows() stays 0.
  net.ads.ShowRewardedVideo(kUnit);
  net.ads.LoadRewardedVideo(kUnit);
  // The second load comes while the first is under way and the one below when an advert is ready;
  // the three together give a single "loaded".
  net.ads.LoadRewardedVideo(kUnit);
  net.engine.Advance(net.ads.loadLatency + 0.1);
  net.ads.LoadRewardedVideo(kUnit);
  net.engine.Advance(net.ads.loadLatency + 0.1);
  EXPECT_EQ(net.recorder->events, std::vector<std::string>{"loaded"});
  EXPECT_TRUE(net.ads.RewardedVideoReady(kUnit));
  EXPECT_EQ(net.ads.shows(), 0);
}

TEST(AdNetwork, InterstitialWatchedOrSkipped) {
  for (AdMode mode : {AdMode::fill, AdMode::skip}) {
    Network net(mode);
    net.ads.LoadInterstitial(kUnit);
    net.engine.Advance(net.ads.loadLatency + 0.1);
    ASSERT_TRUE(net.ads.InterstitialReady(kUnit));
    net.ads.ShowInterstitial(kUnit);
    net.engine.Advance(net.ads.interstitialLength + net.ads.closeAfterEnd + 1);
    std::vector<std::string> story = {"loaded", "show", "start", "end", "closed"};
    // A skipped interstitial closes without an "end".
    if (mode == AdMode::skip) story = {"loaded", "show", "start", "closed"};
    EXPECT_EQ(net.recorder->events, story) << AdModeName(mode);
  }
}

// Runs on the engine clock and its random source only, so a seed replays the same story.
TEST(AdNetwork, FlakyRunsRepeatWithTheSeedAndFailSometimes) {
  auto run = [](uint64_t seed) {
    Network net(AdMode::flaky, seed);
    // The result is ignored, since a failed load is part of the story here.
    for (int i = 0; i < 40; ++i) net.LoadAndWatchRewarded();
    return net.recorder->events;
  };
  std::vector<std::string> first = run(7);
  EXPECT_EQ(first, run(7));
  auto count = [&](const std::string& event) {
    return std::count(first.begin(), first.end(), event);
  };
  // These three outcomes have to turn up within 40 rounds of seed 7, so a change in how many
  // random draws the network makes, or in their order, can upset the checks even when the mode
  // works.
  EXPECT_GT(count("load_failed:3001"), 0);
  EXPECT_GT(count("play_failed"), 0);
  EXPECT_GT(count("closed:reward"), 0);
}

TEST(AdNetwork, BannerShowsAtItsPlaceAndAgainWhereItWas) {
  Network net(AdMode::fill);
  BannerRect rect{54, 1775, 972, 145, false};
  // A show before the load does not make the banner visible, so the test asks again once it is
  // loaded.
  net.ads.ShowBanner(kUnit, rect);
  EXPECT_FALSE(net.ads.BannerVisible(kUnit)) << "not loaded yet";
  net.ads.LoadBanner(kUnit);
  net.engine.Advance(net.ads.loadLatency + 0.1);
  net.ads.ShowBanner(kUnit, rect);
  EXPECT_TRUE(net.ads.BannerVisible(kUnit));
  net.ads.HideBanner(kUnit);
  EXPECT_FALSE(net.ads.BannerVisible(kUnit));
  // Without a rectangle the banner returns to the last place it was given.
  net.ads.ShowBanner(kUnit);
  EXPECT_TRUE(net.ads.BannerVisible(kUnit));
  EXPECT_EQ(net.ads.BannerPlace(kUnit).y, 1775);
  EXPECT_EQ(net.ads.BannerPlace(kUnit).width, 972);
}

TEST(AdMode, NamesRoundTrip) {
  // A new mode has to be added to this list by hand to be covered.
  for (AdMode mode : {AdMode::fill, AdMode::nofill, AdMode::flaky, AdMode::skip, AdMode::hostile}) {
    EXPECT_EQ(ParseAdMode(AdModeName(mode)), mode);
  }
  // An unknown name gives an empty result, not a default mode.
  EXPECT_FALSE(ParseAdMode("always"));
}

}  // namespace
}  // namespace sdk
