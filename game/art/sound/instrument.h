#pragma once

#include <cstdint>

#include "game/art/sound/voice.h"

namespace game::art {

// The music's band, each a fixed setting of the one voice.
enum class Instrument {
  Koto,      // a plucked string: a fast attack and a quick, darkening decay
  Flute,     // a breathy sine with vibrato
  Taiko,     // a low thump whose pitch drops, with a slap of noise
  Shaker,    // a short hiss of high-passed noise
  Bass,      // a round low line under the rest
  Shamisen,  // a bright, snapping pluck: a band-limited saw closing fast
  Pad,       // a soft held chord: a narrow square, slow to swell
  Bell,      // a small bright chime, for sparkle on top
  Block,     // a wood block: a short knock that marks the off-beats
  Growl,     // a dark, buzzing low lead for the boss
};

// The voice playing `hz` for `seconds` (struck instruments ring on past it) at `velocity`.
Voice VoiceFor(Instrument instrument, float hz, float seconds, float velocity, uint32_t seed);

// Where the instrument sits between the speakers: -1 left, 0 centre, 1 right.
float PanOf(Instrument instrument);

// Whether its notes are mostly noise, struck many times: those keep a few takes each, the
// rest one rendering per pitch and length (the flute's breath, a tenth of it, may repeat).
bool IsNoisy(Instrument instrument);

}  // namespace game::art
