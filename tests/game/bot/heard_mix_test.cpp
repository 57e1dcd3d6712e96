// How the game sounds as a whole, measured the way a listener's meter would: the bot plays with
// every clip synthesised, the game's own mixer stands in for the speakers, and beside the whole
// mix it makes stems (a clip alone, everything but that clip) to weigh one sound against the
// rest. Set DARTDOJO_MIX_REPORT=1 to print every figure.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_device.h"
#include "engine/audio/mixer.h"
#include "engine/core/engine.h"
#include "engine/scene/world.h"
#include "engine/storage/temp_folder.h"
#include "game/bot/auto_player.h"
#include "game/core/game_manager.h"
#include "game/scenes/game_scene_builder.h"
#include "tests/game/scenes/scene_options_fixture.h"
#include "tests/support/loudness.h"

namespace game {
namespace {

using testing_support::kLoudnessRate;
constexpr size_t kFrameSamples = kLoudnessRate / 60;

// One clip weighed against the rest: a mixer with it alone and one with all but it.
struct Stem {
  std::string clip;
  engine::Mixer alone{kLoudnessRate};
  engine::Mixer rest{kLoudnessRate};
  std::vector<float> aloneOut;
  std::vector<float> restOut;
  std::vector<size_t> starts;  // the sample frames its plays began at
  std::vector<size_t> cuts;    // and those it was stopped at while it still sounded
};

// Speakers that record the mix and the stems, every voice sent to each mixer it belongs in.
class RecordingDevice final : public engine::AudioDevice {
 public:
  explicit RecordingDevice(const std::vector<std::string>& stems) {
    for (const std::string& name : stems) {
      stems_.push_back(std::make_unique<Stem>());
      stems_.back()->clip = name;
    }
  }

  uint64_t Play(std::shared_ptr<const engine::AudioClip> clip, float volume, bool loop,
                engine::AudioBus bus, float pitch) override {
    if (!clip) return 0;
    if (bus == engine::AudioBus::kMusic) music_ = clip->name();
    const uint64_t voice = all_.Play(clip, volume, loop, bus, pitch);
    for (auto& stem : stems_) {
      const bool mine = clip->name() == stem->clip;
      if (mine) stem->starts.push_back(mix_.size() / 2);
      engine::Mixer& mixer = mine ? stem->alone : stem->rest;
      copies_[voice].push_back({stem.get(), &mixer, mixer.Play(clip, volume, loop, bus, pitch)});
    }
    clipOf_[voice] = clip->name();
    return voice;
  }
  void SetVolume(uint64_t voice, float volume) override {
    all_.SetVolume(voice, volume);
    for (const Copy& copy : copies_[voice]) copy.mixer->SetVolume(copy.voice, volume);
  }
  void Stop(uint64_t voice) override {
    for (const Copy& copy : copies_[voice]) {
      if (copy.stem->clip == clipOf_[voice] && copy.mixer->IsPlaying(copy.voice)) {
        copy.stem->cuts.push_back(mix_.size() / 2);
      }
    }
    clipOf_.erase(voice);
    all_.Stop(voice);
    for (const Copy& copy : copies_[voice]) copy.mixer->Stop(copy.voice);
    copies_.erase(voice);
  }
  void SetBusVolume(engine::AudioBus bus, float volume) override {
    all_.SetBusVolume(bus, volume);
    for (auto& stem : stems_) {
      stem->alone.SetBusVolume(bus, volume);
      stem->rest.SetBusVolume(bus, volume);
    }
  }

  // One frame's worth of sound, as the audio thread would pull it.
  void MixFrame() {
    Pull(all_, mix_);
    for (auto& stem : stems_) {
      Pull(stem->alone, stem->aloneOut);
      Pull(stem->rest, stem->restOut);
    }
  }
  void Clear() {
    mix_.clear();
    for (auto& stem : stems_) {
      stem->aloneOut.clear();
      stem->restOut.clear();
      stem->starts.clear();
      stem->cuts.clear();
    }
  }

  const std::vector<float>& mix() const { return mix_; }
  const Stem& stem(const std::string& clip) const {
    for (const auto& stem : stems_) {
      if (stem->clip == clip) return *stem;
    }
    throw std::out_of_range(clip);
  }
  const std::string& music() const { return music_; }
  std::vector<std::string> stemNames() const {
    std::vector<std::string> names;
    for (const auto& stem : stems_) names.push_back(stem->clip);
    return names;
  }

 private:
  struct Copy {
    Stem* stem;
    engine::Mixer* mixer;
    uint64_t voice;
  };
  static void Pull(engine::Mixer& mixer, std::vector<float>& out) {
    const size_t at = out.size();
    out.resize(at + 2 * kFrameSamples);
    mixer.Mix(out.data() + at, kFrameSamples);
  }

  engine::Mixer all_{kLoudnessRate};
  std::vector<std::unique_ptr<Stem>> stems_;
  std::map<uint64_t, std::vector<Copy>> copies_;
  std::map<uint64_t, std::string> clipOf_;
  std::vector<float> mix_;
  std::string music_;
};

// Sounds stopped while still playing that break off: the bend in the wave at the stop (its
// second difference) is more than half the level just before, as for a hard cut; a fade bends
// it next to nothing. A stop in the same frame as another play's start is left out: the new
// strike's edge is no cut.
size_t HardCuts(const Stem& stem) {
  const size_t millisecond = kLoudnessRate / 1000;
  size_t hard = 0;
  const auto at = [&stem](size_t frame) { return double(stem.aloneOut[2 * frame]); };
  for (const size_t cut : stem.cuts) {
    if (cut < millisecond || 2 * (cut + 1) > stem.aloneOut.size()) continue;
    if (std::ranges::find(stem.starts, cut) != stem.starts.end()) continue;
    double level = 0;
    for (size_t i = cut - millisecond; i < cut; ++i) level = std::max(level, std::abs(at(i)));
    if (level < 1e-3) continue;
    hard += std::abs(at(cut) - 2 * at(cut - 1) + at(cut - 2)) > 0.5 * level;
  }
  return hard;
}

bool Reporting() {
  return std::getenv("DARTDOJO_MIX_REPORT") != nullptr;
}

// How far a clip stands above the rest over the first `seconds` of each play, in dB, both
// weighed as the loudness meter weighs them (an ear hears a bright click over a low hum).
struct Standing {
  double medianDb = 0;
  double shareBelow = 0;  // of the plays, those quieter than the rest
  // Of the plays, those quieter than the rest in the clip's own band (1-6 kHz): masked.
  double shareMasked = 0;
  size_t plays = 0;
};

// Copies started together sound as one (the mixer stacks them gently): only the first of
// each such group counts as a play.
Standing StandingOf(const Stem& stem, double seconds) {
  const auto span = static_cast<size_t>(seconds * kLoudnessRate);
  const auto together = static_cast<size_t>(engine::Mixer::kStackSeconds * kLoudnessRate);
  std::vector<double> ratios;
  size_t masked = 0;
  size_t previous = 0;
  for (size_t i = 0; i < stem.starts.size(); ++i) {
    const size_t start = stem.starts[i];
    if (i > 0 && start - previous < together) continue;
    previous = start;
    if (2 * (start + span) > stem.aloneOut.size()) break;
    const double alone = testing_support::WeightedPower(stem.aloneOut, start, span);
    const double rest = testing_support::WeightedPower(stem.restOut, start, span);
    if (alone <= 0) continue;
    ratios.push_back(rest > 0 ? 10 * std::log10(alone / rest) : 60);
    const double bandAlone = testing_support::BandPower(stem.aloneOut, start, span, 1000, 6000);
    const double bandRest = testing_support::BandPower(stem.restOut, start, span, 1000, 6000);
    masked += bandAlone < bandRest;
    if (Reporting() && ratios.back() < 0) {
      std::cout << "mix: " << stem.clip << " under the rest at " << double(start) / kLoudnessRate
                << " s by " << ratios.back() << " dB\n";
    }
  }
  Standing standing;
  standing.plays = ratios.size();
  standing.medianDb = testing_support::Median(ratios);
  for (const double ratio : ratios) standing.shareBelow += ratio < 0;
  if (!ratios.empty()) {
    standing.shareBelow /= static_cast<double>(ratios.size());
    standing.shareMasked = static_cast<double>(masked) / static_cast<double>(ratios.size());
  }
  return standing;
}

void Report(const std::string& figure, double value) {
  if (Reporting()) std::cout << "mix: " << figure << " = " << value << "\n";
}

// Each clip's loudness alone, and what sounded over each coin that was masked.
void ReportWhatFillsTheMix(const RecordingDevice& device) {
  const Stem& coins = device.stem("getMoney");
  const size_t span = kLoudnessRate * 15 / 100;
  for (const size_t start : coins.starts) {
    if (testing_support::BandPower(coins.aloneOut, start, span, 1000, 6000) >=
        testing_support::BandPower(coins.restOut, start, span, 1000, 6000)) {
      continue;
    }
    std::cout << "mix: masked coin at " << double(start) / kLoudnessRate << " s, dB in its band:";
    for (const std::string& name : device.stemNames()) {
      const double band =
          testing_support::BandPower(device.stem(name).aloneOut, start, span, 1000, 6000);
      if (band > 0) std::cout << " " << name << " " << 10 * std::log10(band);
    }
    std::cout << "\n";
  }
  for (const std::string& name : device.stemNames()) {
    std::cout << "mix: " << name << " alone, while it sounds = "
              << testing_support::IntegratedLoudness(device.stem(name).aloneOut) << " LUFS\n";
  }
}

struct HeardSession {
  HeardSession() : engine(5) {
    std::vector<std::string> stems = {"monsterHit", "getMoney"};
    // Reporting, every clip gets a stem of its own, to see what fills the mix.
    if (Reporting()) {
      for (const char* name :
           {"dartFire",      "monsterBoom",  "sliceDown",   "eat",       "ninjaRunStep",
            "mosterRunStep", "moneyDown",    "jarHit",      "jarBoom",   "bombBoom",
            "battleBGM",     "levelUp",      "buttonClick", "addTime",   "timePass",
            "levelSuccess",  "showBigSkill", "windBigDart", "startGame", "bossWarning",
            "bigLevelUp",    "drawing",      "BossBGM"}) {
        stems.emplace_back(name);
      }
    }
    auto owned = std::make_unique<RecordingDevice>(stems);
    device = owned.get();
    engine.SetAudioDevice(std::move(owned));
    GameSceneOptions options = testing::SceneOptions(data.path());
    options.synthesizeSounds = true;
    std::string error;
    started = StartGameScene(engine, options, &error);
    EXPECT_TRUE(started) << error;
  }

  void Play(double seconds) {
    const double until = engine.clock().unscaledTime() + seconds;
    while (engine.clock().unscaledTime() < until) {
      engine.Frame(engine::Engine::kHeadlessFrame);
      const size_t from = device->mix().size();
      device->MixFrame();
      // The game's time stands still while a page (an upgrade, the wheel, a result) is open.
      if (engine.clock().timeScale() <= 0) {
        pages.insert(pages.end(), device->mix().begin() + from, device->mix().end());
      }
    }
  }
  // Plays on until the music is `clip`, for at most `seconds`; false if it never came.
  bool PlayUntilMusic(const std::string& clip, double seconds) {
    const double until = engine.clock().unscaledTime() + seconds;
    while (device->music() != clip && engine.clock().unscaledTime() < until) {
      engine.Frame(engine::Engine::kHeadlessFrame);
      device->MixFrame();
    }
    return device->music() == clip;
  }

  engine::Engine engine;
  engine::TempFolder data;
  RecordingDevice* device = nullptr;
  bool started = false;
  // What was heard while a page stood open.
  std::vector<float> pages;
};

// One session walks the screens a new player sees: the title, a battle, a boss.
TEST(HeardMixTest, EveryScreenIsEvenlyLoudAndHitsAndCoinsStandOut) {
  HeardSession session;
  ASSERT_TRUE(session.started);
  RecordingDevice& device = *session.device;

  session.Play(20);
  const double title = testing_support::IntegratedLoudness(device.mix());
  Report("title LUFS", title);

  device.Clear();
  session.engine.world().CreateObject("AutoPlayer").AddComponent<AutoPlayer>();
  GameManager::Instance().StartGame();
  session.Play(120);
  const double battle = testing_support::IntegratedLoudness(device.mix());
  const double battlePeak = testing_support::TruePeakDb(device.mix());
  const Standing hit = StandingOf(device.stem("monsterHit"), 0.15);
  const Standing coin = StandingOf(device.stem("getMoney"), 0.15);
  if (Reporting()) ReportWhatFillsTheMix(device);
  const double hitKept = testing_support::HighPassKeptDb(device.stem("monsterHit").aloneOut);
  const double pages = testing_support::IntegratedLoudness(session.pages);
  Report("battle LUFS", battle);
  Report("pages LUFS", pages);
  Report("pages seconds", session.pages.size() / 2.0 / kLoudnessRate);
  Report("battle true peak dBTP", battlePeak);
  Report("hit plays", static_cast<double>(hit.plays));
  Report("hit median dB over the rest", hit.medianDb);
  Report("hit share below the rest", hit.shareBelow);
  Report("hit kept through 500 Hz high-pass dB", hitKept);
  const Stem& hits = device.stem("monsterHit");
  Report("hit plays stopped mid-sound", static_cast<double>(hits.cuts.size()));
  Report("hit plays cut off hard", static_cast<double>(HardCuts(hits)));
  Report("coin plays", static_cast<double>(coin.plays));
  Report("coin median dB over the rest", coin.medianDb);
  Report("coin share below the rest", coin.shareBelow);
  Report("coin share masked in its band", coin.shareMasked);
  Report("hit share masked in its band", hit.shareMasked);

  EXPECT_NEAR(battle, -16, 1);
  EXPECT_LE(battlePeak, -1);
  EXPECT_NEAR(title, battle, 4) << "the title screen against the battle";
  EXPECT_NEAR(pages, battle, 4) << "the pages against the battle";
  ASSERT_GT(hit.plays, 50U);
  EXPECT_GE(hit.medianDb, 3) << "a hit stands out of the battle";
  EXPECT_GE(hitKept, -6) << "a phone's speaker plays the hit";
  EXPECT_GT(hits.cuts.size(), 10U) << "monsters die while their hits still sound";
  EXPECT_EQ(HardCuts(hits), 0U) << "a monster's hit fades out when it dies";
  ASSERT_GT(coin.plays, 5U);
  EXPECT_GE(coin.medianDb, 3);
  EXPECT_LE(coin.shareBelow, 0.2);
  // Over this battle 4 of 76 are: under the level-cleared bell, under the ultimate's swell and
  // under a hit struck with it. Those are bigger news than one coin.
  EXPECT_LE(coin.shareMasked, 0.06) << "a coin credited is heard";

  device.Clear();
  ASSERT_TRUE(session.PlayUntilMusic("BossBGM", 600)) << "no boss came";
  device.Clear();
  session.Play(30);
  const double boss = testing_support::IntegratedLoudness(device.mix());
  Report("boss LUFS", boss);
  Report("boss true peak dBTP", testing_support::TruePeakDb(device.mix()));
  EXPECT_NEAR(boss, battle, 4) << "the boss fight against the battle";
  EXPECT_LE(testing_support::TruePeakDb(device.mix()), -1);
}

}  // namespace
}  // namespace game
