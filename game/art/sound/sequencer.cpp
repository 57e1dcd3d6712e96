/*
 * Keeps a list of notes on a step grid and turns it into one looping buffer of samples. Composing
 * only appends to the list; pitch, start time and noise seed are worked out when a note is mixed.
 * A buffer goes through StartRender, then MixNotes over the whole list, then FinishRender, which
 * folds the ringing tail back and sets the level. Rendering leaves the sequencer unchanged, so the
 * caller holds the buffer and the place in the list.
 */
#include "game/art/sound/sequencer.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>

#include "game/art/sound/sound_shaping.h"

namespace game::art {

namespace {

// Long enough for the longest ringing note to finish over the loop's start.
constexpr float kTailSeconds = 1.5F;

std::vector<std::string_view> Tokens(std::string_view pattern) {
  std::vector<std::string_view> tokens;
  std::size_t at = 0;
  while (at < pattern.size()) {
    if (pattern[at] == ' ') {
      ++at;
      continue;
    }
    const std::size_t end = std::min(pattern.find(' ', at), pattern.size());
    tokens.push_back(pattern.substr(at, end - at));
    at = end;
  }
  return tokens;
}

}  // namespace

int MidiNoteOf(std::string_view name) {
  static constexpr int kSemitoneOfLetter[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  if (name.size() < 2 || name[0] < 'A' || name[0] > 'G') return -1;
  int semitone = kSemitoneOfLetter[name[0] - 'A'];
  std::size_t at = 1;
  if (name[at] == '#' || name[at] == 'b') {
    // This may leave the range 0 to 11 and the sum still comes out right: "Cb4" is 5 * 12 - 1 =
    // 59, the same as "B3".
    semitone += name[at] == '#' ? 1 : -1;
    ++at;
  }
  // Exactly one octave digit must remain, so "C#" and "C10" are refused. The length is tested
  // first, which keeps name[at] in range.
  if (at + 1 != name.size() || !std::isdigit(static_cast<unsigned char>(name[at]))) return -1;
  return (name[at] - '0' + 1) * 12 + semitone;
}

float FrequencyOf(int midiNote) {
  return 440.0F * std::exp2(static_cast<float>(midiNote - 69) / 12.0F);
}

Sequencer::Sequencer(float beatsPerMinute, int bars)
    : secondsPerStep_(60.0F / (beatsPerMinute * kStepsPerBeat)),
      bars_(bars),
      loopSamples_(LoopSampleCount(beatsPerMinute, bars)) {}

std::size_t Sequencer::LoopSampleCount(float beatsPerMinute, int bars) {
  if (beatsPerMinute <= 0 || bars <= 0) return 0;
  // At 120 beats a minute, 2 bars last 60 * 2 * 4 / 120 = 4 seconds, or 176400 samples.
  const double seconds = 60.0 * bars * kBeatsPerBar / beatsPerMinute;
  return static_cast<std::size_t>(std::llround(seconds * kSoundSampleRate));
}

void Sequencer::Play(Instrument instrument, int step, int lengthSteps, int midiNote,
                     float velocity) {
  notes_.push_back({instrument, step, lengthSteps, midiNote, velocity});
}

void Sequencer::AddPattern(Instrument instrument, int firstBar, std::string_view pattern,
                           float velocity, int defaultMidiNote) {
  int step = firstBar * kStepsPerBar;
  // An index, not a pointer: adding notes may move them.
  std::optional<std::size_t> held;
  for (const std::string_view token : Tokens(pattern)) {
    if (token == "-") {
      // Lengthens the note last struck: "C4 - - ." is one note of three steps. With nothing held,
      // the dash passes as a rest.
      if (held) ++notes_[*held].lengthSteps;
    } else if (token == ".") {
      held.reset();
    } else {
      const int midi = token == "x" ? defaultMidiNote : MidiNoteOf(token);
      if (midi < 0) {
        throw std::invalid_argument("the music pattern \"" + std::string(pattern) +
                                    "\" has an unreadable note \"" + std::string(token) + "\"");
      }
      Play(instrument, step, 1, midi, velocity);
      held = notes_.size() - 1;
    }
    ++step;
  }
}

std::vector<float> Sequencer::Render(float peak) const {
  std::vector<float> samples = StartRender();
  MixNotes(samples, 0, notes_.size());
  FinishRender(samples, peak);
  return samples;
}

std::vector<float> Sequencer::StartRender() const {
  return std::vector<float>(loopSamples_ +
                            static_cast<std::size_t>(kTailSeconds * kSoundSampleRate));
}

std::size_t Sequencer::MixNotes(std::vector<float>& samples, std::size_t first,
                                std::size_t count) const {
  const int loopSteps = bars_ * kStepsPerBar;
  const std::size_t end = std::min(notes_.size(), first + std::min(count, notes_.size()));
  for (std::size_t at = first; at < end; ++at) {
    const Note& note = notes_[at];
    // Each note's noise is seeded by its place, so the pieces need not carry a seed along.
    const auto seed = static_cast<uint32_t>(at + 1);
    // Multiplying by an odd number keeps distinct 32-bit seeds distinct while spreading
    // neighbouring ones out.
    Voice voice = VoiceFor(note.instrument, FrequencyOf(note.midiNote),
                           static_cast<float>(note.lengthSteps) * secondsPerStep_, note.velocity,
                           seed * 2654435761U);
    // A step past the loop comes round again: with 2 bars, or 16 steps, a note at step 18 starts
    // at step 2.
    voice.start = static_cast<float>(note.step % loopSteps) * secondsPerStep_;
    voice.MixInto(samples);
  }
  return std::max(first, end);
}

void Sequencer::FinishRender(std::vector<float>& samples, float peak) const {
  // The fold comes first because it changes both the mean and the peak; the scaling comes last
  // because taking off the mean shifts the peak.
  WrapTail(samples, loopSamples_);
  RemoveDcOffset(samples);
  NormalizePeak(samples, peak);
}

}  // namespace game::art
