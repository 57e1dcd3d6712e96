#pragma once

namespace game::art {

// Attack, decay to a sustain level, then release over the last `release` seconds of the note.
// A sustain of zero makes it a plain attack-decay pluck.
struct Envelope {
  float attack = 0.005F;
  float decay = 0.1F;
  float sustain = 0.0F;
  float release = 0.02F;

  // The level in [0, 1] at `time` seconds into a note lasting `length` seconds.
  float LevelAt(float time, float length) const;
};

}  // namespace game::art
