#include "game/art/sound/envelope.h"

#include <algorithm>

namespace game::art {

namespace {

// A curved fall sounds like a struck thing dying away; a straight one sounds like a fader.
float CurvedFall(float from, float to, float progress) {
  const float remaining = 1.0F - progress;
  return to + (from - to) * remaining * remaining;
}

}  // namespace

float Envelope::LevelAt(float time, float length) const {
  if (time < 0 || time >= length) return 0;
  float level = sustain;
  if (time < attack) {
    level = time / attack;
  } else if (time < attack + decay) {
    level = CurvedFall(1.0F, sustain, (time - attack) / decay);
  }
  const float releaseStart = length - release;
  if (release > 0 && time > releaseStart) {
    level *= CurvedFall(1.0F, 0.0F, std::min(1.0F, (time - releaseStart) / release));
  }
  return level;
}

}  // namespace game::art
