/*
 * Turns a note into a Voice: VoiceFor picks the builder for the instrument, which sets the
 * waveform, filter, envelope and gain, and then stamps the seed on the result. Only Flute and Bass
 * use the note's duration; the others have fixed lengths, and Shaker ignores pitch too.
 */
#include "game/art/sound/instrument.h"

#include <algorithm>

namespace game::art {

namespace {

Voice Koto(float hz, float velocity) {
  Voice voice;
  voice.wave = Waveform::Saw;
  voice.hz = hz;
  voice.length = 1.1F;
  // The filter starts eight times above the note, capped at 7000 Hz, and closes towards 1.5 times:
  // 440 Hz gives 3520 to 660 Hz. The cap applies above 875 Hz.
  voice.lowPassHz = std::min(hz * 8, 7000.0F);
  voice.lowPassToHz = hz * 1.5F;
  voice.envelope = {.attack = 0.002F, .decay = 1.0F, .sustain = 0, .release = 0.08F};
  voice.gain = velocity;
  return voice;
}

Voice Flute(float hz, float seconds, float velocity) {
  Voice voice;
  voice.wave = Waveform::Sine;
  voice.hz = hz;
  // The extra 0.1 s lets the 0.14 s release overlap the next note: a 0.5 s note starts fading at
  // 0.46 s and ends at 0.6 s.
  voice.length = seconds + 0.1F;
  voice.vibratoHz = 5.2F;
  voice.vibratoDepth = 0.006F;
  voice.noise = 0.1F;
  voice.lowPassHz = 4000;
  voice.envelope = {.attack = 0.07F, .decay = 0.12F, .sustain = 0.75F, .release = 0.14F};
  voice.gain = velocity;
  return voice;
}

Voice Taiko(float hz, float velocity) {
  Voice voice;
  voice.wave = Waveform::Sine;
  // The requested pitch is where the drop ends, so the drum starts an octave above it.
  voice.hz = hz * 2;
  voice.slideToHz = hz;
  voice.slideSeconds = 0.12F;
  voice.length = 0.55F;
  voice.noise = 0.22F;
  voice.lowPassHz = 1200;
  voice.lowPassToHz = 300;
  voice.envelope = {.attack = 0.001F, .decay = 0.5F, .sustain = 0, .release = 0.05F};
  voice.gain = velocity * 1.6F;
  return voice;
}

Voice Shaker(float velocity) {
  Voice voice;
  voice.wave = Waveform::Noise;
  voice.hz = 40000;  // a fresh noise value every sample
  voice.length = 0.08F;
  voice.highPassHz = 6000;
  voice.envelope = {.attack = 0.006F, .decay = 0.07F, .sustain = 0, .release = 0.005F};
  voice.gain = velocity * 0.5F;
  return voice;
}

Voice Bass(float hz, float seconds, float velocity) {
  Voice voice;
  voice.wave = Waveform::Triangle;
  voice.hz = hz;
  // No tail is added, so the release falls inside the note.
  voice.length = seconds;
  voice.lowPassHz = 900;
  voice.envelope = {.attack = 0.006F, .decay = 0.25F, .sustain = 0.55F, .release = 0.05F};
  voice.gain = velocity;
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
  }
  // Set after the switch so that it applies to whichever instrument was chosen.
  voice.seed = seed;
  return voice;
}

}  // namespace game::art
