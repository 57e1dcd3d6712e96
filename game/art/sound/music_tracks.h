#pragma once

#include <vector>

#include "game/art/sound/sequencer.h"

namespace game::art {

// The three music loops: their tempo and bars are constants, so their lengths are known
// without composing them.
struct MusicTrack {
  float beatsPerMinute;
  int bars;
};

// Each over a minute before it comes round: an A part, its answer, a B part and a turnaround.
inline constexpr MusicTrack kTitleTrack{96, 28};
inline constexpr MusicTrack kBattleTrack{128, 36};
inline constexpr MusicTrack kBossTrack{140, 36};

// The title: calm, in F major pentatonic, a koto under a flute, a bell and a slow bass.
Sequencer ComposeTitle();
// The battle: bright and driving, in D major, a shamisen riff over eighth-note bass and drums.
Sequencer ComposeBattle();
// The boss: dark, on D's in scale (D Eb G A Bb), a growling lead over a pounding low drum.
Sequencer ComposeBoss();

}  // namespace game::art
