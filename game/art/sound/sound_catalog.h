#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "game/art/sound/sequencer.h"

namespace game::art {

// Every sound the game plays, made by code at start-up. The lengths are constants, so a
// headless run can hold silent clips of exactly the same lengths and decide exactly the same.
class SoundCatalog {
 public:
  using Clip = std::shared_ptr<const engine::AudioClip>;

  // The tunes' loudness as a mean square's root (about -16 dBFS): under the effects, and a
  // title screen as loud as a battle.
  static constexpr float kMusicLevel = 0.1F;

  // The effects (named as the sound manager's fields) first, then the three music loops.
  static std::span<const std::string_view> Names();
  static bool IsMusic(std::string_view name);

  // Frames of each take; 0 for a name the catalog does not hold.
  static std::size_t SampleCountOf(std::string_view name);
  static int SampleRateOf(std::string_view name);
  static float LengthOf(std::string_view name);
  // The loudness the clip is made at: a mean square's root over its loudest 50 ms for an
  // effect, over the whole loop for music.
  static float LevelOf(std::string_view name);
  // How the mixer plays it: channels, pitch spread, the music's duck.
  static engine::ClipStyle StyleOf(std::string_view name);
  static int TakesOf(std::string_view name);

  // The synthesised clip; null (and a log line) for an unknown name.
  static Clip Synthesize(std::string_view name);
  // A clip without samples but of the same length, for runs without sound.
  static Clip Silent(std::string_view name);
  // A music loop's score, ready to render; nothing for any other name.
  static std::optional<Sequencer> Score(std::string_view name);
  // The clip of that name holding these takes.
  static Clip FromTakes(std::string_view name, const std::vector<std::vector<float>>& takes);
  // Every clip, shared out over `threads` workers (at least one).
  static std::map<std::string, Clip, std::less<>> SynthesizeAll(int threads);
};

}  // namespace game::art
