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

inline constexpr MusicTrack kTitleTrack{96, 16};
inline constexpr MusicTrack kBattleTrack{128, 16};
inline constexpr MusicTrack kBossTrack{140, 16};

// The title: calm, in C D E G A, a koto over a flute and a slow bass.
Sequencer ComposeTitle();
// The battle: driving eighths in the same scale, the drums always on.
Sequencer ComposeBattle();
// The boss: A C D E G, tense, a steady low drum on every beat.
Sequencer ComposeBoss();

}  // namespace game::art
