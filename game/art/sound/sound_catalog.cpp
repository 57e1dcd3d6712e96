#include "game/art/sound/sound_catalog.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/build_traits.h"
#include "engine/core/debug_log.h"
#include "game/art/sound/effect_sounds.h"
#include "game/art/sound/music_tracks.h"
#include "game/art/sound/voice.h"

namespace game::art {

namespace {

struct EffectEntry {
  std::string_view name;
  float seconds;
  // The loudness of its loudest 50 ms, in dB under full scale. Hits, coins and the news stand
  // out; the field's constant chatter (throws, steps) sits under them.
  float levelDb;
  // Frequent effects vary: takes to pick from and a pitch spread in semitones.
  int takes = 1;
  float pitchSpread = 0;
  // The music's gain while it sounds: banners, the ultimate and the rewards.
  float musicDuck = 1;
};

constexpr float kDuck = 0.6F;  // about -4.4 dB

// Each long enough for its event; steps hold a few paces, and the wheel's tick divides evenly.
// The hit and the coin ask for more than their peaks allow: they are made as loud as the
// ceiling lets them, since the game plays them quieter than the rest (the coin at 0.3).
constexpr std::array<EffectEntry, 25> kEffects = {{
    {"dartFire", 0.25F, -25, 3, 1},
    {"monsterHit", 0.3F, -4, 3, 1},
    {"monsterBoom", 0.6F, -18, 3, 1},
    {"sliceDown", 0.3F, -17, 2, 1},
    {"eat", 0.4F, -14, 1, 0.5F},
    {"levelSuccess", 2.0F, -11, 1, 0, kDuck},
    {"levelFail", 2.0F, -12, 1, 0, kDuck},
    {"ninjaRunStep", 1.5F, -24, 1, 0.7F},
    {"mosterRunStep", 1.0F, -22, 1, 1},
    {"showBigSkill", 1.2F, -15, 1, 0, kDuck},
    {"buttonClick", 0.15F, -16, 1, 0.5F},
    {"jarHit", 0.3F, -17, 3, 1},
    {"jarBoom", 0.7F, -15, 2, 1},
    {"timePass", 0.8F, -15},
    {"bossWarning", 2.0F, -11, 1, 0, kDuck},
    {"startGame", 1.5F, -11, 1, 0, kDuck},
    {"moneyDown", 0.3F, -21, 3, 1},
    {"getMoney", 0.3F, -3, 2},
    {"levelUp", 0.8F, -12, 1, 0, kDuck},
    {"bigLevelUp", 1.2F, -13, 1, 0, kDuck},
    {"windBigDart", 1.5F, -15, 1, 0, kDuck},
    {"mainButtonClick", 0.2F, -15, 1, 0.5F},
    {"addTime", 0.8F, -12, 1, 0, kDuck},
    {"drawing", 3.0F, -17},
    {"bombBoom", 0.8F, -13, 1, 1},
}};

struct MusicEntry {
  std::string_view name;
  MusicTrack track;
  Sequencer (*compose)();
  // Its loudness as a share of kMusicLevel: the title plays its tune quieter than the battle's
  // and alone, so its tune is made louder to sound as full as a battle.
  float level = 1;
};

constexpr std::array<MusicEntry, 3> kMusic = {{
    {"mainBGM", kTitleTrack, ComposeTitle, 2.5F},
    {"battleBGM", kBattleTrack, ComposeBattle},
    {"BossBGM", kBossTrack, ComposeBoss},
}};

// The size follows from the two tables, so a new row shows up here by itself. The views point at
// string literals, which live as long as the program, so callers may keep them.
constexpr std::array<std::string_view, kEffects.size() + kMusic.size()> kNames = [] {
  std::array<std::string_view, kEffects.size() + kMusic.size()> names{};
  std::size_t at = 0;
  for (const EffectEntry& effect : kEffects) names[at++] = effect.name;
  for (const MusicEntry& music : kMusic) names[at++] = music.name;
  return names;
}();

const MusicEntry* FindMusic(std::string_view name) {
  const auto found = std::find_if(kMusic.begin(), kMusic.end(),
                                  [name](const MusicEntry& music) { return music.name == name; });
  return found == kMusic.end() ? nullptr : &*found;
}

const EffectEntry* FindEffect(std::string_view name) {
  const auto found =
      std::find_if(kEffects.begin(), kEffects.end(),
                   [name](const EffectEntry& effect) { return effect.name == name; });
  return found == kEffects.end() ? nullptr : &*found;
}

}  // namespace

std::span<const std::string_view> SoundCatalog::Names() {
  return kNames;
}

bool SoundCatalog::IsMusic(std::string_view name) {
  return FindMusic(name) != nullptr;
}

std::size_t SoundCatalog::SampleCountOf(std::string_view name) {
  if (const MusicEntry* music = FindMusic(name)) {
    return Sequencer::LoopSampleCount(music->track.beatsPerMinute, music->track.bars);
  }
  if (const EffectEntry* effect = FindEffect(name)) {
    // A length of 0.25 seconds gives 11025 samples.
    return static_cast<std::size_t>(std::llround(effect->seconds * kSoundSampleRate));
  }
  return 0;
}

int SoundCatalog::SampleRateOf(std::string_view name) {
  return FindMusic(name) ? kMusicSampleRate : kSoundSampleRate;
}

float SoundCatalog::LevelOf(std::string_view name) {
  if (const MusicEntry* music = FindMusic(name)) return kMusicLevel * music->level;
  const EffectEntry* effect = FindEffect(name);
  return effect ? std::pow(10.0F, effect->levelDb / 20) : 0;
}

engine::ClipStyle SoundCatalog::StyleOf(std::string_view name) {
  if (FindMusic(name)) return {.channels = 2};
  const EffectEntry* effect = FindEffect(name);
  if (!effect) return {};
  return {.channels = 1, .pitchSpread = effect->pitchSpread, .musicDuck = effect->musicDuck};
}

int SoundCatalog::TakesOf(std::string_view name) {
  const EffectEntry* effect = FindEffect(name);
  return effect ? effect->takes : 1;
}

// Computed as the clip computes its own length, so the two agree to the last bit.
float SoundCatalog::LengthOf(std::string_view name) {
  return static_cast<float>(static_cast<double>(SampleCountOf(name)) / SampleRateOf(name));
}

std::optional<Sequencer> SoundCatalog::Score(std::string_view name) {
  if (const MusicEntry* music = FindMusic(name)) return music->compose();
  return std::nullopt;
}

SoundCatalog::Clip SoundCatalog::FromTakes(std::string_view name,
                                           const std::vector<std::vector<float>>& takes) {
  return std::make_shared<const engine::AudioClip>(std::string(name), takes, SampleRateOf(name),
                                                   StyleOf(name));
}

SoundCatalog::Clip SoundCatalog::Synthesize(std::string_view name) {
  std::vector<std::vector<float>> takes;
  if (const std::optional<Sequencer> score = Score(name)) {
    takes.push_back(score->Render(LevelOf(name)));
  } else if (FindEffect(name)) {
    takes = SynthesizeEffect(name, SampleCountOf(name), LevelOf(name), TakesOf(name));
  }
  if (takes.empty()) {
    engine::DebugLog::Warn("the sound catalog has no clip named \"" + std::string(name) + "\"");
    return nullptr;
  }
  return FromTakes(name, takes);
}

SoundCatalog::Clip SoundCatalog::Silent(std::string_view name) {
  // A count of zero stands for an unknown name, so a table entry must never round down to no
  // samples.
  if (SampleCountOf(name) == 0) {
    engine::DebugLog::Warn("the sound catalog has no clip named \"" + std::string(name) + "\"");
    return nullptr;
  }
  return std::make_shared<const engine::AudioClip>(std::string(name), LengthOf(name));
}

std::map<std::string, SoundCatalog::Clip, std::less<>> SoundCatalog::SynthesizeAll(int threads) {
  // The music takes the longest: handing it out first keeps the workers evenly loaded.
  std::vector<std::string_view> order(kNames.rbegin(), kNames.rend());
  // Sized before any thread starts and not resized after, so workers can write to different
  // elements at once without a lock.
  std::vector<Clip> clips(order.size());
  std::atomic<std::size_t> next = 0;
  const auto work = [&] {
    // The atomic increment hands each index to one worker only. Each worker takes one index past
    // the end before it stops, so 28 names and 4 workers leave the counter at 32.
    for (std::size_t i = next++; i < order.size(); i = next++) clips[i] = Synthesize(order[i]);
  };
  {
    // Joined however the caller's share ends, a throw included.
    struct Helpers {
      std::vector<std::thread> threads;
      ~Helpers() {
        for (std::thread& thread : threads) thread.join();
      }
    } helpers;
    // Without threads the caller makes them all.
    const int workers = engine::kWorkerThreads ? std::max(threads, 1) : 1;
    // Counts from 1 because the calling thread is a worker too: 4 workers means 3 helpers.
    for (int i = 1; i < workers; ++i) helpers.threads.emplace_back(work);
    work();
  }
  std::map<std::string, Clip, std::less<>> byName;
  // Reached only after the block above has joined the helpers, so their clips are written and
  // visible to this thread.
  for (std::size_t i = 0; i < order.size(); ++i) byName.emplace(std::string(order[i]), clips[i]);
  return byName;
}

}  // namespace game::art
