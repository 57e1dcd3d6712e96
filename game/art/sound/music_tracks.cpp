/*
 * Writes the three music loops as text patterns, one string a bar and one token a step, and hands
 * them to a Sequencer. Each composer takes its tempo and bar count from the matching track
 * constant, then stacks instruments in layers over the same bars. Lay places a written-out line
 * once, and Cycle repeats a short figure across a range whose end bar is left out. The sequencer
 * parses each pattern as it is added, so a misspelt note throws while composing, not while
 * rendering. Velocities set the balance between layers, since the finished mix is brought to the
 * level asked of Render.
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
  // The end is tested both here and inside the loop, so a range that is not a multiple of the
  // figure stops partway through it. Four patterns from bar 4 to bar 10 would give one full round
  // and then the first two. An empty list must not be passed, as the bar would then never advance.
  int bar = fromBar;
  while (bar < toBar) {
    for (const std::string_view pattern : bars) {
      if (bar >= toBar) break;
      sequencer.AddPattern(instrument, bar++, pattern, velocity, defaultMidiNote);
    }
  }
}

// Lays the bars once from `fromBar`; the bar after them.
int Lay(Sequencer& sequencer, Instrument instrument, int fromBar, Bars bars, float velocity,
        int defaultMidiNote = 45) {
  // Nothing checks the list against the tune's length. A bar laid past the end wraps round and
  // sounds over the opening, so each list's length has to be counted against the form.
  for (const std::string_view pattern : bars) {
    sequencer.AddPattern(instrument, fromBar++, pattern, velocity, defaultMidiNote);
  }
  return fromBar;
}

// The pitches an "x" stands for in the drum lines: 38 is D2, about 73 Hz, and 33 is A1, 55 Hz. The
// shaker and block ignore pitch, so their lines leave the default.
constexpr int kLowDrum = 38;
constexpr int kDeepDrum = 33;

}  // namespace

// The koto, flute and bass lists each hold 28 bars and must stay in step: bar 22, for instance,
// has the koto's kGm over the bass's G1 and D2. Changing a chord means changing it in every layer
// that plays there.
Sequencer ComposeTitle() {
  Sequencer title(kTitleTrack.beatsPerMinute, kTitleTrack.bars);
  constexpr std::string_view kF = "F4 . A4 C5 D5 . C5 A4";
  constexpr std::string_view kDm = "D4 . F4 A4 C5 . A4 F4";
  constexpr std::string_view kBb = "Bb3 . D4 F4 G4 . F4 D4";
  constexpr std::string_view kC = "C4 . G4 A4 C5 . A4 G4";
  constexpr std::string_view kGm = "G3 . Bb3 D4 F4 . D4 Bb3";
  // A and its answer (bars 0-15), B in the relative minor (16-23), the turnaround (24-27).
  Lay(title, Instrument::Koto, 0,
      {kF,  kDm, kBb, kC,  kF, kDm, kBb, kC,  kF,  kDm, kBb, kC,  kF, kDm,
       kBb, kC,  kDm, kBb, kF, kC,  kDm, kBb, kGm, kC,  kF,  kBb, kC, kC},
      0.42F);
  // A dash holds the note before it, so the first bar is A5 for four steps, then G5 and F5 for two
  // each. The dots closing every fourth bar let the phrase breathe.
  Lay(title, Instrument::Flute, 0,
      {"A5 - - - G5 - F5 -",  "D5 - - - F5 - - -",  "G5 - - - F5 - D5 -",  "C5 - - - - - . .",
       "A5 - - - C6 - A5 -",  "G5 - - - F5 - D5 -", "F5 - G5 - A5 - D5 -", "C5 - - - - - . .",
       "C6 - - - A5 - G5 -",  "F5 - - - A5 - - -",  "G5 - A5 - G5 - F5 -", "D5 - - - C5 - . .",
       "F5 - G5 - A5 - C6 -", "D6 - - - C6 - A5 -", "G5 - - - F5 - G5 -",  "F5 - - - - - . .",
       "D5 - - - F5 - A5 -",  "G5 - - - F5 - D5 -", "C5 - - - D5 - F5 -",  "G5 - - - - - . .",
       "A5 - - - G5 - F5 -",  "D5 - - - F5 - G5 -", "Bb5 - - - A5 - G5 -", "C6 - - - - - . .",
       "A5 - G5 - F5 - D5 -", "F5 - - - G5 - - -",  "A5 - - - G5 - - -",   "G5 - - - - - . ."},
      0.5F);
  // Each bass bar holds the chord's root for four steps and then the fifth above it for four.
  constexpr std::string_view kBassF = "F2 - - - C3 - - -";
  constexpr std::string_view kBassDm = "D2 - - - A2 - - -";
  constexpr std::string_view kBassBb = "Bb1 - - - F2 - - -";
  constexpr std::string_view kBassC = "C2 - - - G2 - - -";
  Lay(title, Instrument::Bass, 0,
      {kBassF,
       kBassDm,
       kBassBb,
       kBassC,
       kBassF,
       kBassDm,
       kBassBb,
       kBassC,
       kBassF,
       kBassDm,
       kBassBb,
       kBassC,
       kBassF,
       kBassDm,
       kBassBb,
       kBassC,
       kBassDm,
       kBassBb,
       kBassF,
       kBassC,
       kBassDm,
       kBassBb,
       "G1 - - - D2 - - -",
       kBassC,
       kBassF,
       kBassBb,
       kBassC,
       "C2 - G2 - C3 - . ."},
      0.75F);
  // The answer and B sparkle with a bell; B swells with a pad.
  Cycle(title, Instrument::Bell, 8, 16, {"C6 . . . . . A5 .", ". . D6 . . . . ."}, 0.22F);
  // A pattern carries one note at a time, because a new note ends the hold on the last. A chord
  // therefore takes two layers over the same bars: here A3 with the F4 below, over the bass's D2.
  Lay(title, Instrument::Pad, 16,
      {"A3 - - - - - - -", "Bb3 - - - - - - -", "A3 - - - - - - -", "G3 - - - - - - -",
       "A3 - - - - - - -", "Bb3 - - - - - - -", "Bb3 - - - - - - -", "G3 - - - - - - -"},
      0.35F);
  Lay(title, Instrument::Pad, 16,
      {"F4 - - - - - - -", "F4 - - - - - - -", "C4 - - - - - - -", "E4 - - - - - - -",
       "F4 - - - - - - -", "F4 - - - - - - -", "D4 - - - - - - -", "E4 - - - - - - -"},
      0.3F);
  Cycle(title, Instrument::Shaker, 0, 28, {". . x . . . x .", ". . x . . . x x"}, 0.35F);
  // Stops at bar 24 because the written-out turnaround takes over there; running on to 28 would
  // double its strokes. The two-bar figure strikes on steps 0 and 12 of every 16.
  Cycle(title, Instrument::Taiko, 0, 24, {"x . . . . . . .", ". . . . x . . ."}, 0.55F, kLowDrum);
  Lay(title, Instrument::Taiko, 24,
      {"x . . . x . . .", "x . . . x . . .", "x . . . x . x .", "x . x . x x x x"}, 0.6F, kLowDrum);
  return title;
}

// The riff enters at bar 4 and its 32 bars run to the end, while the bass list covers all 36.
// Entry 0 of the riff therefore goes with entry 4 of the bass, and both follow the same chords
// from there on.
Sequencer ComposeBattle() {
  Sequencer battle(kBattleTrack.beatsPerMinute, kBattleTrack.bars);
  constexpr std::string_view kD = "D5 A4 D5 F#5 E5 D5 A4 D5";
  constexpr std::string_view kBm = "B4 F#4 B4 D5 C#5 B4 F#4 B4";
  constexpr std::string_view kG = "G4 D5 G5 F#5 E5 D5 B4 D5";
  constexpr std::string_view kA = "A4 E5 A5 G5 F#5 E5 C#5 E5";
  constexpr std::string_view kFm = "F#4 C#5 F#5 E5 C#5 A4 F#4 A4";
  constexpr std::string_view kEm = "E4 B4 E5 D5 B4 A4 G4 B4";
  // Intro (0-3), A (4-11), B (12-19), A again with the lead on top (20-27), a bridge in B
  // minor (28-31) and a turnaround that drives back to the top (32-35).
  Lay(battle, Instrument::Shamisen, 4,
      {kD, kBm, kG, kA, kD, kBm, kG, kA, kG,  kA, kFm, kBm, kG, kA, kD, kD,
       kD, kBm, kG, kA, kD, kBm, kG, kA, kBm, kG, kEm, kA,  kD, kG, kA, kA},
      0.4F);
  // Each bass bar gives four steps to the root and four to the fifth, with the third step of each
  // half jumping up an octave. Repeating a name strikes the note again, where a dash would hold
  // it.
  constexpr std::string_view kBassD = "D2 D2 D3 D2 A1 A1 A2 A1";
  constexpr std::string_view kBassBm = "B1 B1 B2 B1 F#1 F#1 F#2 F#1";
  constexpr std::string_view kBassG = "G1 G1 G2 G1 D2 D2 D3 D2";
  constexpr std::string_view kBassA = "A1 A1 A2 A1 E2 E2 E3 E2";
  constexpr std::string_view kBassFm = "F#1 F#1 F#2 F#1 C#2 C#2 C#3 C#2";
  constexpr std::string_view kBassEm = "E1 E1 E2 E1 B1 B1 B2 B1";
  Lay(battle, Instrument::Bass, 0,
      {"D2 - - - D2 - - -",
       "D2 - - - D2 - - -",
       "D2 - - - D2 - - -",
       "A1 - - - A1 A1 A2 A1",
       kBassD,
       kBassBm,
       kBassG,
       kBassA,
       kBassD,
       kBassBm,
       kBassG,
       kBassA,
       kBassG,
       kBassA,
       kBassFm,
       kBassBm,
       kBassG,
       kBassA,
       kBassD,
       kBassD,
       kBassD,
       kBassBm,
       kBassG,
       kBassA,
       kBassD,
       kBassBm,
       kBassG,
       kBassA,
       kBassBm,
       kBassG,
       kBassEm,
       kBassA,
       kBassD,
       kBassG,
       kBassA,
       kBassA},
      0.55F);
  // Sixteen bars from bar 12 cover both B and the second A, leaving the bridge to the pads.
  Lay(battle, Instrument::Flute, 12,
      {"B5 - - A5 F#5 - E5 -", "A5 - - - E5 - C#5 -", "F#5 - - E5 C#5 - A4 -", "B4 - - - - - . .",
       "D5 - E5 - G5 - B5 -", "A5 - - - F#5 - E5 -", "F#5 - E5 - D5 - E5 -", "D5 - - - - - . .",
       "F#5 - A5 - D6 - - -", "B5 - A5 - F#5 - - -", "G5 - B5 - D6 - B5 -", "A5 - - - - - . .",
       "F#5 - A5 - D6 - E6 -", "F#6 - E6 - D6 - B5 -", "G5 - A5 - B5 - G5 -", "A5 - - - - - . ."},
      0.45F);
  // Two pad layers complete the bridge's chords over the bass: D4 and F#4 over B1 make B minor in
  // bar 28.
  Lay(battle, Instrument::Pad, 28,
      {"D4 - - - - - - -", "D4 - - - - - - -", "B3 - - - - - - -", "C#4 - - - - - - -"}, 0.4F);
  Lay(battle, Instrument::Pad, 28,
      {"F#4 - - - - - - -", "G4 - - - - - - -", "G4 - - - - - - -", "E4 - - - - - - -"}, 0.35F);
  Lay(battle, Instrument::Taiko, 0,
      {"x . . . x . . .", "x . . . x . . .", "x . . . x . . .", "x . x . x x x x"}, 0.55F,
      kLowDrum);
  // The drum ranges meet without overlapping: 0 to 3, 4 to 27, 28 to 31 and 32 to 35. Moving one
  // edge means moving its neighbour, or strokes double or drop out.
  Cycle(battle, Instrument::Taiko, 4, 28,
        {"x . x . x . x x", "x . . x x . x .", "x . x . x . x x", "x . x x x . x x"}, 0.55F,
        kLowDrum);
  Cycle(battle, Instrument::Taiko, 28, 32, {"x . . . . . x .", "x . . . x . . ."}, 0.5F, kLowDrum);
  Lay(battle, Instrument::Taiko, 32,
      {"x . x . x . x x", "x . x . x . x x", "x x x . x x x .", "x x x x x x x x"}, 0.6F, kLowDrum);
  Cycle(battle, Instrument::Block, 4, 36, {". x . x . x . x"}, 0.3F);
  Cycle(battle, Instrument::Shaker, 2, 36, {"x x x x x x x x"}, 0.35F);
  return battle;
}

// The shamisen's 24 bars end at bar 27, so it is silent through the breakdown and returns with the
// build at 32. The growl has bars 12 to 19 and the flute 20 to 27, so the two leads never overlap.
Sequencer ComposeBoss() {
  Sequencer boss(kBossTrack.beatsPerMinute, kBossTrack.bars);
  constexpr std::string_view kO1 = "D4 D4 A4 D4 Bb4 A4 Eb4 D4";
  constexpr std::string_view kO2 = "Eb4 Eb4 Bb4 Eb4 G4 Bb4 A4 G4";
  constexpr std::string_view kO3 = "D4 D4 A4 D4 C5 Bb4 A4 G4";
  constexpr std::string_view kO4 = "A3 A3 Eb4 A3 G4 Eb4 D4 A3";
  // Intro (0-3), A (4-11), B with the growl (12-19), A again with a high cry (20-27), a half
  // time breakdown (28-31) and a build back to the top (32-35).
  Lay(boss, Instrument::Shamisen, 4, {kO1, kO2, kO3, kO4, kO1, kO2, kO3, kO4, kO1, kO2, kO3, kO4,
                                      kO1, kO2, kO3, kO4, kO1, kO2, kO3, kO4, kO1, kO2, kO3, kO4},
      0.7F);
  Lay(boss, Instrument::Shamisen, 32,
      {"D4 Eb4 G4 A4 Bb4 A4 G4 Eb4", "D4 Eb4 G4 A4 D5 Eb5 D5 A4", "G4 A4 Bb4 D5 Eb5 D5 Bb4 A4",
       "D5 Eb5 D5 Bb4 A4 G4 Eb4 A4"},
      0.42F);
  constexpr std::string_view kB1 = "D2 . D2 D2 . D2 A1 D2";
  constexpr std::string_view kB2 = "Eb2 . Eb2 Eb2 . Eb2 Bb1 Eb2";
  constexpr std::string_view kB3 = "D2 . D2 D2 . D2 C2 D2";
  constexpr std::string_view kB4 = "A1 . A1 A1 . A1 Eb2 A1";
  Lay(boss, Instrument::Bass, 0,
      {"D2 - - - - - - -", "D2 - - - - - - -", "Eb2 - - - - - - -", "A1 - - - A1 . A1 A1"}, 0.55F);
  // Four patterns over 24 bars make exactly six rounds, which keeps kB1 to kB4 under kO1 to kO4
  // throughout.
  Cycle(boss, Instrument::Bass, 4, 28, {kB1, kB2, kB3, kB4}, 0.42F);
  Lay(boss, Instrument::Bass, 28,
      {"D2 - - - - - - -", "Eb2 - - - - - - -", "D2 - - - - - - -", "A1 - - - - - - -"}, 0.55F);
  Cycle(boss, Instrument::Bass, 32, 36, {kB1, kB2, kB3, kB4}, 0.45F);
  Lay(boss, Instrument::Growl, 12,
      {"D4 - - - Eb4 - D4 -", "Bb3 - - - A3 - - -", "G3 - A3 - Bb3 - D4 -", "A3 - - - - - . .",
       "D4 - Eb4 - G4 - A4 -", "Bb4 - - - A4 - G4 -", "Eb4 - D4 - Bb3 - A3 -", "D4 - - - - - . ."},
      0.5F);
  Lay(boss, Instrument::Flute, 20,
      {"A5 - - - Bb5 - A5 -", "G5 - - - Eb5 - - -", "D5 - Eb5 - G5 - A5 -", "Bb5 - - - A5 - . .",
       "D6 - - - Bb5 - A5 -", "G5 - - - A5 - - -", "Eb5 - D5 - Eb5 - G5 -", "D5 - - - - - . ."},
      0.5F);
  // The two layers form bare intervals with no third, D3 with A3 and then Eb3 with Bb3. The last
  // pair, A2 with Eb3, is a tritone that leads into the build.
  Lay(boss, Instrument::Pad, 28,
      {"D3 - - - - - - -", "Eb3 - - - - - - -", "D3 - - - - - - -", "A2 - - - - - - -"}, 0.45F);
  Lay(boss, Instrument::Pad, 28,
      {"A3 - - - - - - -", "Bb3 - - - - - - -", "G3 - - - - - - -", "Eb3 - - - - - - -"}, 0.4F);
  Lay(boss, Instrument::Taiko, 0,
      {"x . . . x . . .", "x . . . x . . .", "x . x . x . x .", "x x x x x x x x"}, 0.6F,
      kDeepDrum);
  Cycle(boss, Instrument::Taiko, 4, 28, {"x . x . x . x .", "x . x . x . x x"}, 0.3F, kDeepDrum);
  Cycle(boss, Instrument::Taiko, 28, 32, {"x . . . . . . .", "x . . . . . x ."}, 0.6F, kDeepDrum);
  Lay(boss, Instrument::Taiko, 32,
      {"x . x . x . x .", "x . x . x . x x", "x x x x x x x x", "x x x x x x x x"}, 0.6F,
      kDeepDrum);
  // A second, higher drum accents the deep one: each of its strokes falls on a step the deep
  // figure also plays. Both figures are two bars long and start at bar 4, which keeps them
  // aligned.
  Cycle(boss, Instrument::Taiko, 4, 28, {". . . . x . . .", ". . . . x . . x"}, 0.45F, kLowDrum);
  Cycle(boss, Instrument::Block, 4, 28, {". . x . . . x .", ". . x . . x x ."}, 0.4F);
  // Unlike the block, which stops at bar 28, the shaker keeps the pulse going through the
  // breakdown.
  Cycle(boss, Instrument::Shaker, 4, 36, {". x . x . x . x"}, 0.4F);
  return boss;
}

}  // namespace game::art
