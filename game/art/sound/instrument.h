#pragma once

#include <cstdint>

#include "game/art/sound/voice.h"

namespace game::art {

// The music's band, each a fixed setting of the one voice.
enum class Instrument {
  Koto,    // a plucked string: a fast attack and a quick, darkening decay
  Flute,   // a breathy sine with vibrato
  Taiko,   // a low thump whose pitch drops, with a slap of noise
  Shaker,  // a short hiss of high-passed noise
  Bass,    // a round low line under the rest
};

// The voice playing `hz` for `seconds` (struck instruments ring on past it) at `velocity`.
Voice VoiceFor(Instrument instrument, float hz, float seconds, float velocity, uint32_t seed);

}  // namespace game::art
