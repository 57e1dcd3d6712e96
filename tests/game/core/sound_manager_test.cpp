/*
 * Checks how SoundManager picks clips, shares a small set of audio sources between effects, and
 * fades from one piece of music to another. Clips here are a name and a length, and a source
 * counts as busy until its clip has run out, so the tests steer availability by advancing engine
 * time. Music tests move in fixed steps instead and sample the music source after each one,
 * because the fade changes volume once per step. The fixture wires the clips and sources by hand.
 */
#include "game/core/sound_manager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/scene/world.h"
#include "tests/game/core/game_fixture.h"

namespace game {
namespace {

using Kind = AllEnum::音效类型;
using Bgm = AllEnum::BGM类型;

// The length is what matters in these tests, since it decides how long a source stays busy.
std::shared_ptr<const engine::AudioClip> MakeClip(const std::string& name, float seconds) {
  return std::make_shared<engine::AudioClip>(name, seconds);
}

class SoundManagerTest : public ::testing::Test {
 protected:
  // Only some clips are assigned, so other kinds, such as the bomb, have none until a test sets
  // them. Two shared sources are enough to reach the all-busy case with two calls. Engine and
  // sounds are declared further down but are already initialised when this body runs.
  SoundManagerTest() {
    sounds.monsterHit = MakeClip("monsterHit", 0.5f);
    sounds.jarBoom = MakeClip("jarBoom", 0.5f);
    sounds.buttonClick = MakeClip("buttonClick", 0.5f);
    sounds.mainBGM = MakeClip("main", 60);
    sounds.battleBGM = MakeClip("battle", 60);
    sounds.BossBGM = MakeClip("boss", 60);
    for (int i = 0; i < 2; ++i) {
      sounds.audioSourceList.push_back(
          engine.world().CreateObject("fx").AddComponent<engine::AudioSource>());
    }
    auto& music = engine.world().CreateObject("bgm").AddComponent<engine::AudioSource>();
    music.loop = true;
    sounds.bgmAS = music;
  }

  engine::AudioSource& Shared(size_t i) { return *sounds.audioSourceList[i]; }
  engine::AudioSource& Music() { return *sounds.bgmAS; }

  // Sets the source directly, bypassing SoundManager, so a test can begin with music at a known
  // volume and no fade under way.
  void PlayMusicNow(const std::shared_ptr<const engine::AudioClip>& clip, float volume) {
    Music().clip = clip;
    Music().volume = volume;
    Music().Play();
  }

  struct Sample {
    std::string clip;
    float volume;
  };
  // The music source after each of `steps` fixed steps.
  std::vector<Sample> RecordSteps(int steps) {
    std::vector<Sample> samples;
    for (int i = 0; i < steps; ++i) {
      engine.RunFixedSteps(1);
      // The name is copied because the source's clip may be swapped in a later step. The music
      // source must already have a clip here, or the dereference fails.
      samples.push_back({Music().clip->name(), Music().volume});
    }
    return samples;
  }

  engine::Engine engine;
  SoundManager& sounds = engine.world().CreateObject("sound").AddComponent<SoundManager>();
};

TEST_F(SoundManagerTest, EveryKindHasItsOwnClipAndNoneOutsideTheRange) {
  // The order is the test's data: the entry at index i must be the clip of kind i + 1, so a new
  // kind has to be added at the position of its enum number.
  const std::vector<SoundManager::Clip SoundManager::*> byKind = {
      &SoundManager::monsterBoom,   &SoundManager::monsterHit,
      &SoundManager::sliceDown,     &SoundManager::eat,
      &SoundManager::dartFire,      &SoundManager::levelSuccess,
      &SoundManager::levelFail,     &SoundManager::ninjaRunStep,
      &SoundManager::mosterRunStep, &SoundManager::showBigSkill,
      &SoundManager::buttonClick,   &SoundManager::jarHit,
      &SoundManager::jarBoom,       &SoundManager::timePass,
      &SoundManager::bossWarning,   &SoundManager::startGame,
      &SoundManager::moneyDown,     &SoundManager::getMoney,
      &SoundManager::levelUp,       &SoundManager::bigLevelUp,
      &SoundManager::windBigDart,   &SoundManager::mainButtonClick,
      &SoundManager::addTime,       &SoundManager::drawing,
      &SoundManager::bombBoom};
  // All clips are set before any is looked up, each with its own name, so a kind returning another
  // kind's clip is caught.
  for (size_t i = 0; i < byKind.size(); ++i) {
    sounds.*byKind[i] = MakeClip("kind " + std::to_string(i + 1), 1);
  }
  for (size_t i = 0; i < byKind.size(); ++i) {
    const auto kind = static_cast<Kind>(i + 1);
    ASSERT_NE(sounds.GetAudioClip(kind), nullptr) << "kind " << i + 1;
    EXPECT_EQ(sounds.GetAudioClip(kind)->name(), "kind " + std::to_string(i + 1));
  }
  // Kinds run from 1 to 25, so 0 and 26 are the first values outside on either side. Music kinds
  // run from 1 to 3 in the same way.
  EXPECT_EQ(sounds.GetAudioClip(static_cast<Kind>(0)), nullptr);
  EXPECT_EQ(sounds.GetAudioClip(static_cast<Kind>(26)), nullptr);

  EXPECT_EQ(sounds.GetBGM(Bgm::主页面), sounds.mainBGM);
  EXPECT_EQ(sounds.GetBGM(Bgm::普通战斗), sounds.battleBGM);
  EXPECT_EQ(sounds.GetBGM(Bgm::BOSS战斗), sounds.BossBGM);
  EXPECT_EQ(sounds.GetBGM(static_cast<Bgm>(0)), nullptr);
  EXPECT_EQ(sounds.GetBGM(static_cast<Bgm>(4)), nullptr);
}

TEST_F(SoundManagerTest, EffectsTakeFreeSharedSourcesInOrderAndAreDroppedWhenAllAreBusy) {
  EXPECT_TRUE(sounds.PlaySound(Kind::怪物被击, 0.6f));
  EXPECT_TRUE(sounds.PlaySound(Kind::罐子爆了, 1.0f));
  EXPECT_EQ(Shared(0).clip, sounds.monsterHit);
  EXPECT_EQ(Shared(0).volume, 0.6f);
  EXPECT_EQ(Shared(1).clip, sounds.jarBoom);

  // Both effects last 0.5 s, so at 0.2 s neither source is free and a third effect has nowhere to
  // go.
  engine.Advance(0.2);
  EXPECT_FALSE(sounds.PlaySound(Kind::按钮点击, 0.3f));
  for (size_t i = 0; i < 2; ++i) {
    EXPECT_NE(Shared(i).clip, sounds.buttonClick);
    EXPECT_NE(Shared(i).volume, 0.3f);
    // Not restarted: both are still 0.2 s into their clips.
    EXPECT_NEAR(Shared(i).time(), 0.2, 0.02);
  }

  // Once the clips have run out the sources are free again.
  engine.Advance(0.4);
  EXPECT_TRUE(sounds.PlaySound(Kind::按钮点击, 0.3f));
  EXPECT_EQ(Shared(0).clip, sounds.buttonClick);
}

// Coins credited close together climb a semitone each, up to a fifth; a pause starts the run
// again. Other effects keep the pitch they are asked for.
TEST_F(SoundManagerTest, CoinsCreditedInAQuickRunClimb) {
  // Shorter than the 0.2 s between coins, so source 0 is free again for each coin and its pitch
  // can be read there.
  sounds.getMoney = MakeClip("getMoney", 0.1f);
  std::vector<float> pitches;
  for (int coin = 0; coin < 10; ++coin) {
    ASSERT_TRUE(sounds.PlaySound(Kind::金币入账, 0.3f));
    pitches.push_back(Shared(0).pitch);
    engine.Advance(0.2);
  }
  // A semitone is a factor of 2^(1/12), about 1.059. The eighth coin, index 7, reaches seven
  // semitones, about 1.498, and the last two must stay there.
  for (int coin = 1; coin < 8; ++coin) {
    EXPECT_NEAR(pitches[coin] / pitches[coin - 1], std::exp2(1.0f / 12), 1e-4f) << coin;
  }
  EXPECT_NEAR(pitches[9], std::exp2(7.0f / 12), 1e-4f) << "no higher than a fifth";
  // With the 0.2 s from the loop, 1.2 s have passed since the last coin, long enough to end the
  // run.
  engine.Advance(1.0);
  ASSERT_TRUE(sounds.PlaySound(Kind::金币入账, 0.3f));
  EXPECT_EQ(Shared(0).pitch, 1.0f) << "a new run";
  ASSERT_TRUE(sounds.PlaySound(Kind::怪物被击, 1.0f, 0.75f));
  // Source 0 is still playing the coin, so this effect lands on source 1.
  EXPECT_EQ(Shared(1).pitch, 0.75f);
}

TEST_F(SoundManagerTest, AGivenSourcePlaysOnlyWhenItIsFree) {
  auto& own = engine.world().CreateObject("coin").AddComponent<engine::AudioSource>();
  EXPECT_TRUE(sounds.PlaySound(Kind::怪物被击, own, 0.3f));
  EXPECT_FALSE(sounds.PlaySound(Kind::罐子爆了, own, 1.0f));
  EXPECT_EQ(own.clip, sounds.monsterHit);
  EXPECT_EQ(own.volume, 0.3f);
  // A caller's own source must not fall back to, or occupy, a shared one.
  EXPECT_FALSE(Shared(0).isPlaying());
}

TEST_F(SoundManagerTest, AKindWithoutAClipPlaysNothingAndKeepsTheSourceFree) {
  testing::LogCapture log;
  EXPECT_FALSE(sounds.PlaySound(Kind::炸弹爆炸, 1.0f));
  EXPECT_FALSE(Shared(0).isPlaying());
  EXPECT_TRUE(log.Contains("sound kind 25"));
  // The failed call must not have claimed a source, so the next effect still gets the first one.
  EXPECT_TRUE(sounds.PlaySound(Kind::怪物被击, 1.0f));
  EXPECT_EQ(Shared(0).clip, sounds.monsterHit);
}

TEST_F(SoundManagerTest, TheMusicAlreadyPlayingIsLeftUntouched) {
  PlayMusicNow(sounds.mainBGM, 0.4f);
  engine.Advance(0.5);

  sounds.PlayBGM(Bgm::主页面, 0.6f);
  engine.RunFixedSteps(40);

  EXPECT_EQ(Music().clip, sounds.mainBGM);
  // The requested 0.6 is ignored too: asking for the music already playing changes neither clip
  // nor volume.
  EXPECT_EQ(Music().volume, 0.4f);
  // Never restarted: the clip has played on since it began.
  EXPECT_NEAR(Music().time(), 0.5 + 40 * 0.02, 0.05);
}

TEST_F(SoundManagerTest, AChangeFadesOutByStepsSwitchesAndFadesIn) {
  PlayMusicNow(sounds.mainBGM, 0.4f);
  sounds.PlayBGM(Bgm::普通战斗, 0.6f);
  // The first step down happens at once, before any fixed step.
  EXPECT_FLOAT_EQ(Music().volume, 0.38f);

  // Sixty steps are more than the change needs: about 14 down from 0.38 to 0.1 and about 25 up to
  // 0.6, leaving some 20 to show that the volume then holds.
  std::vector<Sample> samples = RecordSteps(60);
  float previous = 0.38f;
  size_t i = 0;
  for (; i < samples.size() && samples[i].clip == "main"; ++i) {
    EXPECT_NEAR(samples[i].volume, previous - 0.02f, 1e-4) << "step " << i;
    previous = samples[i].volume;
  }
  // The fade-out ends at the first volume not above 0.1. Repeated float subtraction may land just
  // above 0.1 and take one more step, so anything down to 0.08 is accepted.
  EXPECT_LE(previous, 0.1f);
  EXPECT_GT(previous, 0.08f - 1e-4);
  ASSERT_LT(i, samples.size());
  for (; i < samples.size() && samples[i].volume < 0.6f; ++i) {
    EXPECT_EQ(samples[i].clip, "battle");
    // The first sample of the new clip is already 0.02 above the last of the old one: switching
    // and the first step up share a step.
    EXPECT_NEAR(samples[i].volume, previous + 0.02f, 1e-4) << "step " << i;
    previous = samples[i].volume;
  }
  ASSERT_LT(i, samples.size()) << "the fade-in never reached 0.6";
  // The rise may overshoot the target, by less than one step of 0.02, and is not pulled back to
  // exactly 0.6.
  const float reached = samples[i].volume;
  EXPECT_GE(reached, 0.6f);
  EXPECT_LT(reached, 0.62f + 1e-4);
  for (; i < samples.size(); ++i) EXPECT_EQ(samples[i].volume, reached);
  EXPECT_FALSE(sounds.fadeBGM_C.Running());
  EXPECT_TRUE(Music().isPlaying());
}

TEST_F(SoundManagerTest, ASecondChangeTakesOverFromTheCurrentVolume) {
  PlayMusicNow(sounds.mainBGM, 0.4f);
  sounds.PlayBGM(Bgm::普通战斗, 0.6f);
  // Five steps take the volume from 0.38 to about 0.28, still fading out, so the old clip is
  // playing when the second change arrives.
  RecordSteps(5);
  const float midway = Music().volume;

  sounds.PlayBGM(Bgm::BOSS战斗, 0.5f);
  EXPECT_NEAR(Music().volume, midway - 0.02f, 1e-4);

  std::set<std::string> heard;
  for (const Sample& sample : RecordSteps(60)) heard.insert(sample.clip);
  // The battle music is absent because the second request replaced the first fade before it had
  // switched clips.
  EXPECT_EQ(heard, (std::set<std::string>{"main", "boss"}));
  EXPECT_GE(Music().volume, 0.5f);
  EXPECT_LT(Music().volume, 0.52f + 1e-4);
}

TEST_F(SoundManagerTest, TheFirstMusicStartsAtOnceAndKeepsTheSourceVolume) {
  Music().volume = 1.0f;
  // The source has no clip yet, so there is nothing to fade out. The 0.4 passed here has no
  // effect, and the steps below confirm that no fade starts later.
  sounds.PlayBGM(Bgm::主页面, 0.4f);
  EXPECT_TRUE(Music().isPlaying());
  EXPECT_EQ(Music().clip, sounds.mainBGM);
  RecordSteps(5);
  EXPECT_EQ(Music().volume, 1.0f);
}

}  // namespace
}  // namespace game
