/*
 * Composes the three music loops as text patterns, one string per bar and instrument. Each Compose
 * function creates a Sequencer from its track's tempo and bar count, then calls Cycle once per
 * instrument to fill a range of bars. The end bar 16 in those calls repeats the track constants,
 * so a change of length must be made in both places.
 */
#include "game/art/sound/music_tracks.h"

#include <initializer_list>
#include <string_view>

namespace game::art {

namespace {

using Bars = std::initializer_list<std::string_view>;

// Lays the bar patterns one after another from `fromBar`, over and over, up to `toBar`.
void Cycle(Sequencer& sequencer, Instrument instrument, int fromBar, int toBar, Bars bars,
           float velocity, int defaultMidiNote = 45) {
  // Keeps counting across passes, while the check inside the loop can stop partway through the
  // list. Eight patterns over bars 4 to 16 play once in full, then the first four again. The list
  // must not be empty, or the bar would never advance.
  int bar = fromBar;
  while (bar < toBar) {
    for (const std::string_view pattern : bars) {
      if (bar >= toBar) break;
      sequencer.AddPattern(instrument, bar++, pattern, velocity, defaultMidiNote);
    }
  }
}

// MIDI notes for the drum patterns, whose "x" names no pitch: 38 is about 73 Hz and 33 is 55 Hz.
constexpr int kLowDrum = 38;
constexpr int kDeepDrum = 33;

}  // namespace

Sequencer ComposeTitle() {
  Sequencer title(kTitleTrack.beatsPerMinute, kTitleTrack.bars);
  Cycle(title, Instrument::Koto, 0, 16,
        {"C4 . E4 G4 A4 . G4 E4", "A3 . C4 E4 G4 . E4 C4", "D4 . G4 A4 C5 . A4 G4",
         "G3 . A3 C4 D4 . E4 D4"},
        0.45F);
  // Enters after one full round of the koto's four bars. Its twelve patterns exactly fill bars 4
  // to 15, so none repeats.
  Cycle(title, Instrument::Flute, 4, 16,
        {"E5 - - - D5 - C5 -", "A4 - - - C5 - - -", "D5 - - - E5 - G5 -", "E5 - - - - - . .",
         "G5 - - - A5 - G5 -", "E5 - - - D5 - - -", "C5 - D5 - E5 - G5 -", "D5 - - - - - . .",
         "E5 - - - D5 - C5 -", "A4 - - - C5 - - -", "D5 - - - E5 - D5 -", "C5 - - - - - . ."},
        0.5F);
  Cycle(title, Instrument::Bass, 0, 16,
        {"C2 - - - G2 - - -", "A1 - - - E2 - - -", "D2 - - - A2 - - -", "G1 - - - D2 - - -"}, 0.7F);
  Cycle(title, Instrument::Shaker, 0, 16, {". . x . . . x .", ". . x . . . x x"}, 0.35F);
  Cycle(title, Instrument::Taiko, 0, 16, {"x . . . . . . .", ". . . . x . . ."}, 0.6F, kLowDrum);
  return title;
}

Sequencer ComposeBattle() {
  Sequencer battle(kBattleTrack.beatsPerMinute, kBattleTrack.bars);
  Cycle(battle, Instrument::Bass, 0, 16,
        {"C2 C2 C3 C2 G1 G1 G2 G1", "A1 A1 A2 A1 E2 E2 E2 G2", "D2 D2 D3 D2 A1 A1 A2 A1",
         "G1 G1 G2 G1 D2 D2 E2 G2"},
        0.75F);
  Cycle(battle, Instrument::Taiko, 0, 16,
        {"x . x . x . x x", "x . . x x . x .", "x . x . x . x x", "x . x x x . x x"}, 0.8F,
        kLowDrum);
  Cycle(battle, Instrument::Shaker, 0, 16, {"x x x x x x x x"}, 0.4F);
  Cycle(battle, Instrument::Koto, 0, 16,
        {"C5 D5 E5 G5 E5 D5 C5 A4", "A4 C5 E5 A5 G5 E5 C5 E5", "D5 E5 G5 A5 G5 E5 D5 G4",
         "G4 A4 C5 D5 E5 G5 E5 D5"},
        0.35F);
  // Held back until the second half, where eight patterns fill the eight bars once.
  Cycle(battle, Instrument::Flute, 8, 16,
        {"G5 - - A5 G5 - E5 -", "A5 - - - G5 - E5 -", "D5 - E5 - G5 - A5 -", "G5 - - - - - . .",
         "C6 - - A5 G5 - E5 -", "A5 - G5 - E5 - D5 -", "E5 - G5 - A5 - C6 -", "G5 - - - - - . ."},
        0.5F);
  return battle;
}

Sequencer ComposeBoss() {
  Sequencer boss(kBossTrack.beatsPerMinute, kBossTrack.bars);
  Cycle(boss, Instrument::Taiko, 0, 16, {"x . x . x . x .", "x . x . x . x x"}, 0.9F, kDeepDrum);
  Cycle(boss, Instrument::Bass, 0, 16,
        {"A1 A1 C2 A1 D2 A1 E2 D2", "A1 A1 C2 A1 G1 G1 A1 .", "D2 D2 E2 D2 G2 D2 A2 G2",
         "E2 E2 G2 E2 D2 C2 A1 G1"},
        0.8F);
  // Strikes in the gaps of the drum's first pattern, so together they fill all eight positions of
  // the bar.
  Cycle(boss, Instrument::Shaker, 0, 16, {". x . x . x . x"}, 0.45F);
  Cycle(boss, Instrument::Koto, 0, 16,
        {"A4 . C5 A4 D5 . C5 A4", "E5 . D5 C5 A4 . G4 A4", "D5 . E5 D5 G5 . E5 D5",
         "E5 D5 C5 A4 G4 A4 C5 E5"},
        0.4F);
  Cycle(boss, Instrument::Flute, 4, 16,
        {"A5 - - - - - G5 E5", "D5 - - - E5 - - -", "G5 - - - A5 - C6 -", "A5 - - - - - . .",
         "E5 - - - G5 - A5 -", "C6 - - - A5 - G5 -", "E5 - D5 - C5 - D5 -", "E5 - - - - - . ."},
        0.45F);
  return boss;
}

}  // namespace game::art
