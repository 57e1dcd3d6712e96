/*
 * Turns a band instrument into a filled-in Voice, the recipe the sequencer then renders to
 * samples. VoiceFor picks one preset for waveform, filter, envelope and gain, then stamps the
 * caller's seed on it. Struck and plucked presets have fixed lengths, while held ones derive
 * theirs from the note's written seconds. PanOf and IsNoisy answer the sequencer's questions
 * during mixing, so a new instrument needs a decision in all three.
 */
#include "game/art/sound/instrument.h"

#include <algorithm>

namespace game::art {

namespace {

// The filter starts at eight times the pitch, 3520 Hz for a 440 Hz note, and is capped at 7000 Hz
// from 875 Hz up. The decay ends at 1.002 s, before the release starts at 1.02 s, so the string is
// already silent when the voice ends.
Voice Koto(float hz, float velocity) {
  Voice voice;
  voice.wave = Waveform::Saw;
  voice.hz = hz;
  voice.length = 1.1F;
  voice.lowPassHz = std::min(hz * 8, 7000.0F);
  voice.lowPassToHz = hz * 1.5F;
  voice.envelope = {.attack = 0.002F, .decay = 1.0F, .sustain = 0, .release = 0.08F};
  voice.gain = velocity;
  return voice;
}

// The extra 0.1 s lets a note overlap the next one. As the release lasts 0.14 s, the fade begins
// 0.04 s before the written end.
Voice Flute(float hz, float seconds, float velocity) {
  Voice voice;
  voice.wave = Waveform::Sine;
  voice.hz = hz;
  voice.length = seconds + 0.1F;
  voice.vibratoHz = 5.2F;
  voice.vibratoDepth = 0.006F;
  voice.noise = 0.1F;
  voice.lowPassHz = 4000;
  voice.envelope = {.attack = 0.07F, .decay = 0.12F, .sustain = 0.75F, .release = 0.14F};
  voice.gain = velocity;
  return voice;
}

// The pitch starts an octave above the note and falls to it: for a 73 Hz drum, from 146 Hz.
Voice Taiko(float hz, float velocity) {
  Voice voice;
  voice.wave = Waveform::Sine;
  voice.hz = hz * 2;
  voice.slideToHz = hz;
  voice.slideSeconds = 0.12F;
  voice.length = 0.55F;
  voice.noise = 0.3F;
  voice.lowPassHz = 3000;
  voice.lowPassToHz = 400;
  voice.envelope = {.attack = 0.001F, .decay = 0.5F, .sustain = 0, .release = 0.05F};
  voice.gain = velocity;
  return voice;
}

Voice Shaker(float velocity) {
  Voice voice;
  voice.wave = Waveform::Noise;
  voice.hz = 40000;  // a fresh noise value every sample
  voice.length = 0.08F;
  voice.highPassHz = 5000;
  voice.envelope = {.attack = 0.006F, .decay = 0.07F, .sustain = 0, .release = 0.005F};
  voice.gain = velocity * 0.5F;
  return voice;
}

// A triangle carries little a phone can play; a narrow square an octave up the filter lets
// through gives the line a body the small speaker keeps.
Voice Bass(float hz, float seconds, float velocity) {
  // Nothing is added to the written length, so the fade falls inside the note and repeated low
  // notes do not pile up.
  Voice voice;
  voice.wave = Waveform::Square;
  voice.duty = 0.3F;
  voice.hz = hz;
  voice.length = seconds;
  voice.lowPassHz = 1400;
  voice.envelope = {.attack = 0.006F, .decay = 0.25F, .sustain = 0.55F, .release = 0.05F};
  voice.gain = velocity * 0.5F;
  return voice;
}

Voice Shamisen(float hz, float velocity) {
  Voice voice;
  voice.wave = Waveform::Saw;
  voice.hz = hz;
  voice.length = 0.5F;
  voice.lowPassHz = std::min(hz * 12, 8000.0F);
  voice.lowPassToHz = hz * 2;
  voice.highPassHz = 180;
  voice.envelope = {.attack = 0.001F, .decay = 0.45F, .sustain = 0, .release = 0.04F};
  voice.gain = velocity;
  return voice;
}

// The added 0.3 s equals the release, so a chord holds to its written end and then fades under the
// next one's swell.
Voice Pad(float hz, float seconds, float velocity) {
  Voice voice;
  voice.wave = Waveform::Square;
  voice.duty = 0.25F;
  voice.hz = hz;
  voice.length = seconds + 0.3F;
  voice.vibratoHz = 4.5F;
  voice.vibratoDepth = 0.003F;
  voice.lowPassHz = 1400;
  voice.envelope = {.attack = 0.25F, .decay = 0.3F, .sustain = 0.7F, .release = 0.3F};
  voice.gain = velocity * 0.5F;
  return voice;
}

Voice Bell(float hz, float velocity) {
  Voice voice;
  voice.wave = Waveform::Triangle;
  voice.hz = hz;
  voice.length = 0.9F;
  voice.envelope = {.attack = 0.001F, .decay = 0.85F, .sustain = 0, .release = 0.05F};
  voice.gain = velocity;
  return voice;
}

// Takes no pitch, so the note a pattern gives has no effect on the knock.
Voice Block(float velocity) {
  Voice voice;
  voice.wave = Waveform::Sine;
  voice.hz = 1250;
  voice.slideToHz = 900;
  voice.length = 0.06F;
  voice.noise = 0.3F;
  voice.highPassHz = 400;
  voice.envelope = {.attack = 0.0005F, .decay = 0.055F, .sustain = 0, .release = 0.004F};
  voice.gain = velocity;
  return voice;
}

Voice Growl(float hz, float seconds, float velocity) {
  Voice voice;
  voice.wave = Waveform::Saw;
  voice.hz = hz;
  voice.length = seconds + 0.05F;
  voice.vibratoHz = 6.5F;
  voice.vibratoDepth = 0.008F;
  voice.lowPassHz = std::min(hz * 10, 4000.0F);
  voice.lowPassToHz = hz * 4;
  voice.envelope = {.attack = 0.01F, .decay = 0.2F, .sustain = 0.6F, .release = 0.06F};
  voice.gain = velocity * 0.8F;
  return voice;
}

}  // namespace

Voice VoiceFor(Instrument instrument, float hz, float seconds, float velocity, uint32_t seed) {
  Voice voice;
  switch (instrument) {
    case Instrument::Koto:
      voice = Koto(hz, velocity);
      break;
    case Instrument::Flute:
      voice = Flute(hz, seconds, velocity);
      break;
    case Instrument::Taiko:
      voice = Taiko(hz, velocity);
      break;
    case Instrument::Shaker:
      voice = Shaker(velocity);
      break;
    case Instrument::Bass:
      voice = Bass(hz, seconds, velocity);
      break;
    case Instrument::Shamisen:
      voice = Shamisen(hz, velocity);
      break;
    case Instrument::Pad:
      voice = Pad(hz, seconds, velocity);
      break;
    case Instrument::Bell:
      voice = Bell(hz, velocity);
      break;
    case Instrument::Block:
      voice = Block(velocity);
      break;
    case Instrument::Growl:
      voice = Growl(hz, seconds, velocity);
      break;
  }
  // Set here for every instrument, because no preset fills in the seed.
  voice.seed = seed;
  return voice;
}

float PanOf(Instrument instrument) {
  switch (instrument) {
    case Instrument::Koto:
      return -0.35F;
    case Instrument::Flute:
      return 0.25F;
    case Instrument::Shaker:
      return 0.55F;
    case Instrument::Shamisen:
      return -0.3F;
    case Instrument::Pad:
      return 0.4F;
    case Instrument::Bell:
      return 0.5F;
    case Instrument::Block:
      return -0.5F;
    case Instrument::Taiko:
    case Instrument::Bass:
    case Instrument::Growl:
      return 0;
  }
  // Reached only by a value outside the named instruments, which then sits in the centre.
  return 0;
}

bool IsNoisy(Instrument instrument) {
  return instrument == Instrument::Taiko || instrument == Instrument::Shaker ||
         instrument == Instrument::Block;
}

}  // namespace game::art
