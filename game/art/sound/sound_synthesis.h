#pragma once

#include <cstddef>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "game/art/sound/sequencer.h"
#include "game/art/sound/sound_catalog.h"

namespace game::art {

// The catalog's clips made a slice at a time on the calling thread, for a build without worker
// threads: a slice is one effect, two dozen notes of a music loop or a loop's finish, a few ms
// either way, so frames go on between slices. The clips are exactly those SynthesizeAll() makes.
class SoundSynthesis {
 public:
  using Clips = std::map<std::string, SoundCatalog::Clip, std::less<>>;

  // Notes of a music loop mixed in one slice: about the cost of the dearest effect.
  static constexpr std::size_t kNotesPerSlice = 24;

  SoundSynthesis();

  // Makes the next slice; true while slices remain after it.
  bool MakeNext();
  bool done() const { return next_ == names_.size(); }
  // The share of the slices made, from 0 to 1.
  float progress() const;
  // Every clip made so far, by name; all of them once done.
  Clips TakeClips() { return std::move(clips_); }

 private:
  void MixMusic(std::string_view name, const Sequencer& score);

  std::span<const std::string_view> names_;
  std::map<std::string_view, Sequencer> scores_;
  std::size_t next_ = 0;
  // The music loop being mixed, and its first note not yet in.
  Sequencer::Mixdown mixdown_;
  std::size_t nextNote_ = 0;
  std::size_t slicesMade_ = 0;
  std::size_t slices_ = 0;
  Clips clips_;
};

}  // namespace game::art
