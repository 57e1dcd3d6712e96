/*
 * Checks the bot's style from its text form to its effect on play. Parsing is tested alone; the
 * other tests run the full game scene headless with a fixed seed, so that runs differ by style and
 * not by luck. StyledRun watches the bot's state after each frame and turns its presses into a
 * list of hold lengths, which the release test weighs with ShareAtLeast and a maximum. The video
 * test instead reads the ad network and the run's statistics.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/scene/world.h"
#include "engine/storage/temp_folder.h"
#include "game/bot/auto_player.h"
#include "game/bot/bot_style.h"
#include "game/core/game_manager.h"
#include "game/core/run_stats.h"
#include "game/scenes/game_scene_builder.h"
#include "sdk/ads/ad_network.h"
#include "tests/game/scenes/scene_options_fixture.h"

namespace game {
namespace {

TEST(BotStyleTest, ReadsEachChoiceAndNamesWhatItCannotRead) {
  struct Good {
    const char* text;
    BotStyle::Shop shop;
    BotStyle::Release release;
    bool videos;
  };
  const Good good[] = {
      {"", BotStyle::Shop::mixed, BotStyle::Release::full, true},
      {"videos=no", BotStyle::Shop::mixed, BotStyle::Release::full, false},
      {"release=random,shop=cheapest", BotStyle::Shop::cheapest, BotStyle::Release::random, true},
      {"shop=dart,release=tap,videos=yes", BotStyle::Shop::dart, BotStyle::Release::tap, true},
  };
  for (const Good& c : good) {
    std::string error;
    const std::optional<BotStyle> style = BotStyle::Parse(c.text, &error);
    ASSERT_TRUE(style) << c.text << ": " << error;
    EXPECT_EQ(style->shop, c.shop) << c.text;
    EXPECT_EQ(style->release, c.release) << c.text;
    EXPECT_EQ(style->videos, c.videos) << c.text;
    // Text must write a form that Parse reads back to an equal style.
    EXPECT_EQ(BotStyle::Parse(style->Text(), &error), style) << style->Text();
  }
  // An empty text is a valid style, but an empty entry beside a comma is not, whether it leads or
  // trails.
  for (const char* bad : {"shop", "shop=", "release=later", "videos=maybe", "colour=red",
                          "videos=no,", ",videos=no", "videos=no;shop=dart"}) {
    std::string error;
    EXPECT_FALSE(BotStyle::Parse(bad, &error)) << bad;
    EXPECT_NE(error.find("expected shop="), std::string::npos) << bad << ": " << error;
  }
}

// The game scene with the automatic player of a style, as --bot --bot-style runs it.
struct StyledRun {
  StyledRun(uint64_t seed, BotStyle style) : engine(seed) {
    std::string error;
    started = StartGameScene(engine, testing::SceneOptions(data.path()), &error);
    EXPECT_TRUE(started) << error;
    if (!started) return;
    bot = &engine.world().CreateObject("AutoPlayer").AddComponent<AutoPlayer>(seed, style);
    GameManager::Instance().StartGame();
  }

  // Plays `gameSeconds`, and gives the fixed steps each hold lasted.
  std::vector<uint64_t> PlayFor(double gameSeconds) {
    std::vector<uint64_t> holds;
    uint64_t pressedAt = 0;
    AutoPlayer::State was = bot->state;
    const double until = engine.clock().time() + gameSeconds;
    // The limit is in game time, so frames in which a page holds the game do not use it up.
    while (engine.clock().time() < until) {
      engine.Frame(engine::Engine::kHeadlessFrame);
      const uint64_t step = engine.clock().fixedStepCount();
      // Only changes of state count: a press first seen at step 100 and gone at step 250 is a hold
      // of 150. A hold still going when the time runs out is not listed.
      if (bot->state == AutoPlayer::State::Holding && was != AutoPlayer::State::Holding) {
        pressedAt = step;
      } else if (bot->state != AutoPlayer::State::Holding && was == AutoPlayer::State::Holding) {
        holds.push_back(step - pressedAt);
      }
      was = bot->state;
    }
    return holds;
  }

  engine::Engine engine;
  engine::TempFolder data;
  bool started = false;
  AutoPlayer* bot = nullptr;
};

// The limit itself counts: holds of 40, 80 and 160 against 80 steps give 2/3. An empty list gives
// 0, which passes an upper bound but fails a lower one.
double ShareAtLeast(const std::vector<uint64_t>& holds, uint64_t steps) {
  const auto count =
      std::count_if(holds.begin(), holds.end(), [steps](uint64_t hold) { return hold >= steps; });
  return holds.empty() ? 0 : static_cast<double>(count) / static_cast<double>(holds.size());
}

// Each style's holds, over two game minutes of one seed.
std::vector<uint64_t> Holds(BotStyle style) {
  StyledRun run(31, style);
  EXPECT_TRUE(run.started);
  return run.PlayFor(120);
}

// A page visit or a held game cuts a hold short now and then; the rest follow the style.
TEST(BotStyleTest, TheReleaseFollowsTheStyle) {
  const uint64_t fullGauge = 150;
  const std::vector<uint64_t> full = Holds({});
  // Keeps a few odd holds from deciding the share, and makes the maximum below valid to
  // dereference.
  ASSERT_GT(full.size(), 15u);
  EXPECT_GT(ShareAtLeast(full, fullGauge), 0.5);
  // The bot's state is read once a frame, so a measured hold can be off by the steps that frame
  // ran; the 2 leaves room for that.
  EXPECT_LE(
      *std::max_element(full.begin(), full.end()),
      static_cast<uint64_t>(AutoPlayer::kFullGaugeSteps + AutoPlayer::kMaxReleasePauseSteps + 2));

  const std::vector<uint64_t> random = Holds({.release = BotStyle::Release::random});
  // Without any holds this bound would pass, but the next one would fail.
  EXPECT_LT(ShareAtLeast(random, fullGauge), 0.05);
  EXPECT_GT(ShareAtLeast(random, 80), 0.2) << "long holds and short ones";

  const std::vector<uint64_t> tap = Holds({.release = BotStyle::Release::tap});
  // max_element of an empty list gives end(), which must not be dereferenced.
  ASSERT_FALSE(tap.empty());
  EXPECT_LE(*std::max_element(tap.begin(), tap.end()),
            static_cast<uint64_t>(AutoPlayer::kMaxTapSteps + 2));
}

// The first boss opens the lucky wheel, whose second spin only a video gives: the bot that
// takes videos watches it, the one that does not closes the wheel and plays on.
TEST(BotStyleTest, APlayerWhoTakesNoVideosWatchesNoneAndStillPlaysOn) {
  auto play = [](BotStyle style) {
    StyledRun run(11, style);
    EXPECT_TRUE(run.started);
    run.PlayFor(240);
    // The network belongs to the run's world, so its count is read before the run goes out of
    // scope. A missing network gives -1, which fails both the check for some videos and the check
    // for exactly none.
    const sdk::AdNetwork* network = run.engine.world().FindObjectOfType<sdk::AdNetwork>(true);
    return std::pair{network ? network->videosCompleted() : -1,
                     RunStats::Instance().levels_cleared};
  };
  const auto [watched, clearedWatching] = play({});
  EXPECT_GT(watched, 0);
  EXPECT_GE(clearedWatching, 5);
  // The same seed and time as the run above, so only the refusal of videos sets the two apart.
  const auto [none, cleared] = play({.videos = false});
  EXPECT_EQ(none, 0);
  EXPECT_GE(cleared, 5);
}

}  // namespace
}  // namespace game
