#pragma once

#include <cstddef>
#include <map>
#include <string_view>
#include <tuple>
#include <vector>

#include "game/art/sound/instrument.h"

namespace game::art {

// The music's sample rate: half the effects', which keeps a minute of stereo music to 5 MB;
// nothing the band plays reaches past 10 kHz.
inline constexpr int kMusicSampleRate = 22050;

// A tiny tracker: notes on a grid of steps (two a beat, four beats a bar) rendered into one
// seamless stereo loop of a whole number of bars, each instrument at its place between the
// speakers and all of them in a small room.
class Sequencer {
 public:
  static constexpr int kBeatsPerBar = 4;
  static constexpr int kStepsPerBeat = 2;
  static constexpr int kStepsPerBar = kBeatsPerBar * kStepsPerBeat;

  Sequencer(float beatsPerMinute, int bars);

  // The loop's length in frames, known without composing anything.
  static std::size_t LoopSampleCount(float beatsPerMinute, int bars);

  void Play(Instrument instrument, int step, int lengthSteps, int midiNote, float velocity);

  // One token a step, separated by spaces: a note such as "C4", "D#5" or "Bb3"; "x" strikes
  // at the default pitch; "-" holds the note before; "." rests. Throws std::invalid_argument
  // on a token it cannot read.
  void AddPattern(Instrument instrument, int firstBar, std::string_view pattern, float velocity,
                  int defaultMidiNote = 45);

  // A mixdown in progress: the two channels and every note rendered so far, which later notes
  // of the same instrument, pitch and length reuse.
  struct Mixdown {
    std::vector<float> left;
    std::vector<float> right;
    std::map<std::tuple<Instrument, int, int, int>, std::vector<float>> rendered;
  };

  // The mixed loop, interleaved stereo, at `level` (its loudness as a mean square's root).
  std::vector<float> Render(float level) const;

  // Render() in pieces, for a thread that must do other work between them: an empty mixdown,
  // then the notes mixed in, a few at a time and in order, then the loop finished. The pieces
  // give exactly what Render() gives.
  Mixdown StartRender() const;
  // Mixes up to `count` notes from `first` on; the first note not yet mixed.
  std::size_t MixNotes(Mixdown& mixdown, std::size_t first, std::size_t count) const;
  std::vector<float> FinishRender(Mixdown& mixdown, float level) const;
  std::size_t noteCount() const { return notes_.size(); }

 private:
  struct Note {
    Instrument instrument;
    int step;
    int lengthSteps;
    int midiNote;
    float velocity;
  };

  const std::vector<float>& Rendered(Mixdown& mixdown, const Note& note, int take) const;

  float secondsPerStep_;
  int bars_;
  std::size_t loopSamples_;
  std::vector<Note> notes_;
};

// The MIDI number of a note name such as "A4" (69) or "C#3"; -1 if it is not one.
int MidiNoteOf(std::string_view name);
float FrequencyOf(int midiNote);

}  // namespace game::art
