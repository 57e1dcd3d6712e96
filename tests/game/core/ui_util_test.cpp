/*
 * Covers the small static helpers of UIUtil: curve and level arithmetic, list parsing, colours,
 * chance, child removal, persisted flags and button wiring. The pure ones are mostly fed tables of
 * inputs and expected results. Those that need a world, a clock, preferences or random numbers run
 * in UIUtilTest, whose engine must be alive during the call because the helpers take no engine as
 * an argument.
 */
#include "game/core/ui_util.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/scene/world.h"
#include "engine/storage/player_prefs.h"
#include "game/core/sound_manager.h"

namespace game {
namespace {

using Kind = AllEnum::音效类型;

class UIUtilTest : public ::testing::Test {
 protected:
  // The fixed seed makes the engine's random draws repeatable and lets a second generator with
  // seed 7 mirror them.
  engine::Engine engine{7};
};

TEST(UIUtilBezierTest, CapsTAboveButExtrapolatesBelow) {
  const glm::vec3 p0(0, 0, 0), p1(2, 4, 0), p2(4, 0, 8);
  struct Case {
    float t;
    glm::vec3 expected;
  };
  // At t = -0.5 the weights are 1.5 * 1.5 = 2.25, 2 * -0.5 * 1.5 = -1.5 and 0.25, so the curve
  // runs on past p0; t = 1.5 is held at 1 and gives p2.
  const Case cases[] = {
      {0.0f, p0},
      {1.0f, p2},
      {1.5f, p2},
      {0.5f, 0.25f * p0 + 0.5f * p1 + 0.25f * p2},
      {-0.5f, 2.25f * p0 - 1.5f * p1 + 0.25f * p2},
  };
  for (const Case& c : cases) {
    const glm::vec3 point = UIUtil::BezierCurve(c.t, p0, p1, p2);
    for (int axis = 0; axis < 3; ++axis) {
      EXPECT_FLOAT_EQ(point[axis], c.expected[axis]) << "t = " << c.t << ", axis " << axis;
    }
  }
}

TEST(UIUtilLevelTest, StartLevelAndEveryIntervalAfterIt) {
  struct Case {
    int start, interval, current;
    bool expected;
  };
  // With start 4 and interval 8, level 12 hits because 12 - 4 = 8, while level 8 misses although
  // it is itself a multiple of 8.
  const Case cases[] = {
      {4, 8, 3, false},
      {4, 8, 4, true},
      {4, 8, 8, false},
      {4, 8, 11, false},
      {4, 8, 12, true},
      {4, 8, 20, true},
      {4, 8, 28, true},
      {1, 1, 5, true},
      // An interval the game never uses matches the start level only and never divides by 0.
      {4, 0, 4, true},
      {4, 0, 8, false},
      {4, -2, 8, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(UIUtil::起始关卡间隔关卡工具(c.start, c.interval, c.current), c.expected)
        << c.start << ", " << c.interval << ", " << c.current;
  }
}

TEST(UIUtilIntListTest, ParsesCommaSeparatedIntegers) {
  struct Case {
    const char* text;
    std::vector<int> expected;
  };
  const Case cases[] = {
      {"7", {7}},
      {"3,3,5", {3, 3, 5}},
      {" 3 , -4,+5 ", {3, -4, 5}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(UIUtil::JsonToIntList(c.text), c.expected) << c.text;
  }
}

TEST(UIUtilIntListTest, AnyBadPieceRejectsTheWholeTextAndNamesThePiece) {
  struct Case {
    const char* text;
    const char* badPiece;
  };
  // Pieces are counted from 1 and an empty one counts: "3," has an empty piece 2. The 11-digit
  // number fails because it doesn't fit an int.
  const Case cases[] = {
      {"", "piece 1"},    {"3,,5", "piece 2"},        {"3,", "piece 2"},
      {"3;5", "\"3;5\""}, {"[3,5]", "\"[3\""},        {"3a", "\"3a\""},
      {"1 2", "\"1 2\""}, {"99999999999", "piece 1"}, {"--1", "\"--1\""},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_EQ(UIUtil::JsonToIntList(c.text, &error), std::nullopt) << c.text;
    EXPECT_NE(error.find(c.badPiece), std::string::npos) << c.text << " -> " << error;
  }
}

TEST(UIUtilColorTest, ColourHelpers) {
  // Channels run from 0 to 255 and are divided down: 51 / 255 = 0.2 and 127.5 / 255 = 0.5.
  const engine::Color color = UIUtil::CreatColor(255, 0, 51, 127.5f);
  EXPECT_FLOAT_EQ(color.x, 1.0f);
  EXPECT_FLOAT_EQ(color.y, 0.0f);
  EXPECT_FLOAT_EQ(color.z, 0.2f);
  EXPECT_FLOAT_EQ(color.w, 0.5f);
  EXPECT_EQ(UIUtil::SetStringColor("×3", "FFD700"), "<color=#FFD700>×3</color>");
}

TEST_F(UIUtilTest, SetImgFadeKeepsTheColourAndSetsAlpha) {
  auto& image = engine.world().CreateObject("image").AddComponent<engine::Image>();
  image.color = {0.2f, 0.4f, 0.6f, 1.0f};
  UIUtil::SetImgFade(image, 0.25f);
  EXPECT_EQ(image.color, engine::Color(0.2f, 0.4f, 0.6f, 0.25f));
}

TEST_F(UIUtilTest, RandomPercentBoundsAlwaysAndNever) {
  int halfHits = 0;
  for (int i = 0; i < 200; ++i) {
    EXPECT_FALSE(UIUtil::RandomPercent(0));
    EXPECT_TRUE(UIUtil::RandomPercent(100));
    halfHits += UIUtil::RandomPercent(50);
  }
  // One hit and one miss among 200 are enough to show that 50 behaves like neither of the two
  // bounds.
  EXPECT_GT(halfHits, 0);
  EXPECT_LT(halfHits, 200);
}

TEST_F(UIUtilTest, WeightedChoiceNeedsASumOf100AndSkipsZeroWeights) {
  // A wrong sum returns 1 without touching the random source.
  engine::Random sameSeed(7);
  EXPECT_EQ(UIUtil::互斥事件发生概率分配机制({50, 49}), 1);
  EXPECT_EQ(UIUtil::互斥事件发生概率分配机制({}), 1);
  // Both generators started from seed 7, so equal next numbers show that the two calls above drew
  // nothing.
  EXPECT_EQ(engine.random().NextU32(), sameSeed.NextU32());

  std::set<int> chosen;
  for (int i = 0; i < 300; ++i) {
    EXPECT_EQ(UIUtil::互斥事件发生概率分配机制({100}), 1);
    EXPECT_EQ(UIUtil::互斥事件发生概率分配机制({0, 100}), 2);
    // The result is a position counted from 1; the zero weights at 1 and 3 leave just 2 and 4.
    chosen.insert(UIUtil::互斥事件发生概率分配机制({0, 30, 0, 70}));
  }
  EXPECT_EQ(chosen, (std::set<int>{2, 4}));
}

TEST_F(UIUtilTest, ReStartGameSetsTheTimeScaleToOne) {
  // Starts from a stopped clock, so that the 1 can't be a leftover default.
  engine.clock().SetTimeScale(0);
  UIUtil::ReStartGame();
  EXPECT_EQ(engine.clock().timeScale(), 1);
}

TEST_F(UIUtilTest, DestroyChidRemovesEveryChildButNotTheParent) {
  engine::World& world = engine.world();
  engine::GameObject& parent = world.CreateObject("list");
  // The refs turn false once their objects are destroyed, so they can be tested after the frame
  // without touching dead objects.
  engine::Ref<engine::GameObject> first = world.CreateObject("a", &parent.transform());
  engine::Ref<engine::GameObject> second = world.CreateObject("b", &parent.transform());
  engine::Ref<engine::GameObject> grandchild = world.CreateObject("c", &second->transform());

  UIUtil::DestroyChid(parent.transform());
  engine.Frame(engine::Engine::kHeadlessFrame);

  EXPECT_FALSE(first);
  EXPECT_FALSE(second);
  EXPECT_FALSE(grandchild);
  EXPECT_EQ(parent.transform().childCount(), 0u);
  EXPECT_EQ(world.Find("list"), &parent);
}

TEST_F(UIUtilTest, PersistedFlagsAreTheKeyHoldingHas) {
  EXPECT_FALSE(UIUtil::判断是否存在这个持久化数据("level1"));
  UIUtil::写入一个持久化数据("level1");
  EXPECT_TRUE(UIUtil::判断是否存在这个持久化数据("level1"));
  EXPECT_EQ(engine.prefs().GetString("level1"), "has");
  EXPECT_FALSE(UIUtil::判断是否存在这个持久化数据("loading50"));
}

TEST_F(UIUtilTest, BtnRegisterRunsTheActionThenTheClickSoundAndReplacesBoth) {
  auto& sounds = engine.world().CreateObject("sound").AddComponent<SoundManager>();
  sounds.buttonClick = std::make_shared<engine::AudioClip>("click", 0.2f);
  auto& source = sounds.gameObject().AddComponent<engine::AudioSource>();
  sounds.audioSourceList = {source};
  auto& button = engine.world().CreateObject("button").AddComponent<engine::Button>();
  button.onClick.AddListener([] { ADD_FAILURE() << "a listener from before survived"; });

  std::vector<std::string> calls;
  UIUtil::BtnRegister(
      button, [&] { calls.push_back("first"); }, Kind::按钮点击);
  // Reads the source while the action runs: had the click sound started first, "after sound" would
  // be recorded.
  UIUtil::BtnRegister(
      button, [&] { calls.push_back(source.isPlaying() ? "after sound" : "second"); },
      Kind::按钮点击);
  button.Click();

  EXPECT_EQ(calls, std::vector<std::string>{"second"});
  // Two listeners remain, the second action and its click sound, since registering again replaces
  // instead of adding.
  EXPECT_EQ(button.onClick.listenerCount(), 2u);
  EXPECT_TRUE(source.isPlaying());
  EXPECT_EQ(source.clip, sounds.buttonClick);
  EXPECT_EQ(source.volume, 1.0f);
}

TEST_F(UIUtilTest, BtnRegisterWithoutASoundManagerStillRunsTheAction) {
  auto& button = engine.world().CreateObject("button").AddComponent<engine::Button>();
  int clicks = 0;
  UIUtil::BtnRegister(
      button, [&] { ++clicks; }, Kind::按钮点击);
  button.Click();
  EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace game
