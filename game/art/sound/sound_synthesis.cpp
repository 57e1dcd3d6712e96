#include "game/art/sound/sound_synthesis.h"

#include <algorithm>

namespace game::art {

SoundSynthesis::SoundSynthesis() : names_(SoundCatalog::Names()) {
  // Composing only lists notes; the mixing is what takes the time.
  for (const std::string_view name : names_) {
    if (std::optional<Sequencer> score = SoundCatalog::Score(name)) {
      // The notes a slice at a time, then the loop's finish (its room, its level) alone.
      slices_ += (score->noteCount() + kNotesPerSlice - 1) / kNotesPerSlice + 1;
      scores_.emplace(name, std::move(*score));
    } else {
      ++slices_;
    }
  }
}

bool SoundSynthesis::MakeNext() {
  if (done()) return false;
  const std::string_view name = names_[next_];
  if (const auto score = scores_.find(name); score != scores_.end()) {
    MixMusic(name, score->second);
  } else {
    clips_.emplace(std::string(name), SoundCatalog::Synthesize(name));
    ++next_;
  }
  ++slicesMade_;
  return !done();
}

void SoundSynthesis::MixMusic(std::string_view name, const Sequencer& score) {
  if (nextNote_ == 0 && mixdown_.left.empty()) mixdown_ = score.StartRender();
  if (nextNote_ < score.noteCount()) {
    nextNote_ = score.MixNotes(mixdown_, nextNote_, kNotesPerSlice);
    return;
  }
  const std::vector<float> stereo = score.FinishRender(mixdown_, SoundCatalog::LevelOf(name));
  clips_.emplace(std::string(name), SoundCatalog::FromTakes(name, {stereo}));
  nextNote_ = 0;
  ++next_;
}

float SoundSynthesis::progress() const {
  if (slices_ == 0) return 1;
  return static_cast<float>(slicesMade_) / static_cast<float>(slices_);
}

}  // namespace game::art
