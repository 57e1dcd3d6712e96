#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "game/art/sound/instrument.h"

namespace game::art {

// A tiny tracker: notes on a grid of steps (two a beat, four beats a bar) rendered into one
// seamless loop of a whole number of bars.
class Sequencer {
 public:
  static constexpr int kBeatsPerBar = 4;
  static constexpr int kStepsPerBeat = 2;
  static constexpr int kStepsPerBar = kBeatsPerBar * kStepsPerBeat;

  Sequencer(float beatsPerMinute, int bars);

  // The loop's length in samples, known without composing anything.
  static std::size_t LoopSampleCount(float beatsPerMinute, int bars);

  void Play(Instrument instrument, int step, int lengthSteps, int midiNote, float velocity);

  // One token a step, separated by spaces: a note such as "C4", "D#5" or "Bb3"; "x" strikes
  // at the default pitch; "-" holds the note before; "." rests. Throws std::invalid_argument
  // on a token it cannot read.
  void AddPattern(Instrument instrument, int firstBar, std::string_view pattern, float velocity,
                  int defaultMidiNote = 45);

  // The mixed loop with its loudest sample at `peak`.
  std::vector<float> Render(float peak) const;

  // Render() in pieces, for a thread that must do other work between them: a silent buffer,
  // then the notes mixed in, a few at a time and in order, then the loop finished. The pieces
  // give exactly what Render() gives.
  std::vector<float> StartRender() const;
  // Mixes up to `count` notes from `first` on; the first note not yet mixed.
  std::size_t MixNotes(std::vector<float>& samples, std::size_t first, std::size_t count) const;
  void FinishRender(std::vector<float>& samples, float peak) const;
  std::size_t noteCount() const { return notes_.size(); }

 private:
  struct Note {
    Instrument instrument;
    int step;
    int lengthSteps;
    int midiNote;
    float velocity;
  };

  float secondsPerStep_;
  int bars_;
  std::size_t loopSamples_;
  std::vector<Note> notes_;
};

// The MIDI number of a note name such as "A4" (69) or "C#3"; -1 if it is not one.
int MidiNoteOf(std::string_view name);
float FrequencyOf(int midiNote);

}  // namespace game::art
