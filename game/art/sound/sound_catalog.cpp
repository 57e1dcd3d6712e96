/*
 * Makes the game's sounds from two constant tables, one of effects and one of music loops, and
 * answers questions about names, lengths and peaks from the same tables. A length or peak is
 * looked up in the music first, then in the effects; a name in neither gives zero. Synthesize
 * either renders a composed score or builds an effect with the tabled length and peak, then hands
 * the samples to a shared clip. SynthesizeAll runs it over all the names on several threads, each
 * result going to its own slot.
 */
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
  // Its peak as a share of kEffectPeak. The field's constant chatter (throws, hits, bursts,
  // steps) sits lower, so that the rarer news over it (a coin credited, a level cleared, a
  // level up) is heard through a busy battle.
  float level = 1;
};

// Each long enough for its event; steps hold a few paces, and the wheel's tick divides evenly.
constexpr std::array<EffectEntry, 25> kEffects = {{
    {"dartFire", 0.25F, 0.5F},
    {"monsterHit", 0.3F, 0.5F},
    {"monsterBoom", 0.6F, 0.4F},
    {"sliceDown", 0.3F, 0.7F},
    {"eat", 0.4F},
    {"levelSuccess", 2.0F},
    {"levelFail", 2.0F},
    {"ninjaRunStep", 1.5F, 0.7F},
    {"mosterRunStep", 1.0F, 0.6F},
    {"showBigSkill", 1.2F},
    {"buttonClick", 0.15F},
    {"jarHit", 0.3F, 0.6F},
    {"jarBoom", 0.7F, 0.7F},
    {"timePass", 0.8F},
    {"bossWarning", 2.0F},
    {"startGame", 1.5F},
    {"moneyDown", 0.3F, 0.6F},
    {"getMoney", 0.3F},
    {"levelUp", 0.8F},
    {"bigLevelUp", 1.2F},
    {"windBigDart", 1.5F},
    {"mainButtonClick", 0.2F},
    {"addTime", 0.8F},
    {"drawing", 3.0F},
    {"bombBoom", 0.8F, 0.7F},
}};

// The track's tempo and bars give the loop's length without composing it. The sequencer that
// compose returns must be built from the same two values, or Silent and Synthesize would give
// clips of different lengths.
struct MusicEntry {
  std::string_view name;
  MusicTrack track;
  Sequencer (*compose)();
};

constexpr std::array<MusicEntry, 3> kMusic = {{
    {"mainBGM", kTitleTrack, ComposeTitle},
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

float SoundCatalog::PeakOf(std::string_view name) {
  if (FindMusic(name)) return kMusicPeak;
  const EffectEntry* effect = FindEffect(name);
  // For "dartFire" this is 0.5 * 0.5 = 0.25.
  return effect ? kEffectPeak * effect->level : 0;
}

// Computed as the clip computes its own length, so the two agree to the last bit.
float SoundCatalog::LengthOf(std::string_view name) {
  return static_cast<float>(static_cast<double>(SampleCountOf(name)) / kSoundSampleRate);
}

std::optional<Sequencer> SoundCatalog::Score(std::string_view name) {
  if (const MusicEntry* music = FindMusic(name)) return music->compose();
  return std::nullopt;
}

SoundCatalog::Clip SoundCatalog::FromSamples(std::string_view name, std::vector<float> samples) {
  return std::make_shared<const engine::AudioClip>(std::string(name), std::move(samples),
                                                   kSoundSampleRate);
}

SoundCatalog::Clip SoundCatalog::Synthesize(std::string_view name) {
  std::vector<float> samples;
  if (const std::optional<Sequencer> score = Score(name)) {
    samples = score->Render(kMusicPeak);
  } else if (FindEffect(name)) {
    samples = SynthesizeEffect(name, SampleCountOf(name), PeakOf(name));
  }
  if (samples.empty()) {
    engine::DebugLog::Warn("the sound catalog has no clip named \"" + std::string(name) + "\"");
    return nullptr;
  }
  return FromSamples(name, std::move(samples));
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
