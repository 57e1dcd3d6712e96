/*
 * Builds sound effects from code. Each effect is a recipe: a list of Voice settings with start
 * times in seconds, plus an optional echo. SynthesizeEffect finds a name in kRecipes, calls the
 * matching builder, mixes the voices into one zeroed buffer, then applies the echo, offset
 * removal, edge fades and peak scaling in that order. Because the result is scaled to the
 * requested peak, a gain matters only relative to the other voices of the same recipe. The
 * builders take no arguments and share no mutable state, so a name gives the same recipe on each
 * call.
 */
#include "game/art/sound/effect_sounds.h"

#include <array>
#include <utility>

#include "game/art/sound/sound_shaping.h"
#include "game/art/sound/voice.h"

namespace game::art {

namespace {

// With its defaults this describes no echo. SynthesizeEffect hands it to AddEcho either way, so a
// recipe without an echo needs no special case.
struct Echo {
  float delay = 0;
  float feedback = 0;
  int repeats = 0;
};

struct EffectRecipe {
  // Declaring the constructor below suppresses the implicit default one, and the builders that add
  // voices in loops start from an empty recipe, so it is requested explicitly.
  EffectRecipe() = default;
  // Left non-explicit so that a builder can return nested braces: the first inner list becomes the
  // voices and an optional second one the echo.
  EffectRecipe(std::vector<Voice> voicesToMix, Echo echoAfter = {})
      : voices(std::move(voicesToMix)), echo(echoAfter) {}

  // Designated initializers must follow the order in which Voice declares its fields, so a new
  // setting has to go in its place, such as .duty before .start and .gain before .envelope.
  std::vector<Voice> voices;
  Echo echo;
};

using W = Waveform;
using E = Envelope;

// A short click of noise: the hard edge of a strike.
Voice Click(float start, float highPassHz, float gain, uint32_t seed) {
  // Attack and decay end at 0.0135 s, just before the release begins at 0.014 s, so the click is
  // already silent when its 0.015 s run out. Callers mixing several clicks give each its own seed,
  // since equal seeds yield the same noise.
  return {.wave = W::Noise,
          .start = start,
          .length = 0.015F,
          .hz = 40000,
          .highPassHz = highPassHz,
          .gain = gain,
          .envelope = {.attack = 0.0005F, .decay = 0.013F, .sustain = 0, .release = 0.001F},
          .seed = seed};
}

// A struck metal or clay partial: instant, then ringing away.
Voice Ring(float start, float hz, float length, float gain) {
  // The decay is derived from the length so that it ends 1 ms before the release: a 0.25 s ring
  // decays from 0.001 to 0.241 s and its release starts at 0.242 s. The length must exceed 0.01 s
  // or the decay is no longer positive.
  return {.wave = W::Sine,
          .start = start,
          .length = length,
          .hz = hz,
          .gain = gain,
          .envelope = {.attack = 0.001F, .decay = length - 0.01F, .sustain = 0, .release = 0.008F}};
}

// A falling hiss with a quiet falling tone beneath it. In both voices attack, decay and release
// add up to the length, so the decay reaches zero just as the release starts: 0.03 + 0.17 + 0.02 =
// 0.22 s for the noise.
EffectRecipe DartFire() {
  return {{{.wave = W::Noise,
            .length = 0.22F,
            .hz = 9000,
            .slideToHz = 1500,
            .lowPassHz = 6000,
            .lowPassToHz = 1200,
            .highPassHz = 500,
            .envelope = {.attack = 0.03F, .decay = 0.17F, .sustain = 0, .release = 0.02F},
            .seed = 11},
           {.wave = W::Sine,
            .length = 0.18F,
            .hz = 1400,
            .slideToHz = 500,
            .gain = 0.12F,
            .envelope = {.attack = 0.01F, .decay = 0.16F, .sustain = 0, .release = 0.01F}}}};
}

// The thump's pitch fall is set to 0.12 s, about half of its 0.25 s, so the low end rings on after
// the drop. The click at time 0 supplies the edge that a 180 Hz sine lacks.
EffectRecipe MonsterHit() {
  return {{{.wave = W::Sine,
            .length = 0.25F,
            .hz = 180,
            .slideToHz = 60,
            .slideSeconds = 0.12F,
            .envelope = {.attack = 0.002F, .decay = 0.22F, .sustain = 0, .release = 0.02F}},
           Click(0, 3000, 0.7F, 21)}};
}

// The square gives the blast a pitched punch for its first 0.15 s, while the noise carries the
// tail to 0.5 s with its rate and its low-pass both falling to 400 Hz.
EffectRecipe MonsterBoom() {
  return {{{.wave = W::Noise,
            .length = 0.5F,
            .hz = 3000,
            .slideToHz = 400,
            .lowPassHz = 5000,
            .lowPassToHz = 400,
            .envelope = {.attack = 0.002F, .decay = 0.47F, .sustain = 0, .release = 0.02F},
            .seed = 31},
           {.wave = W::Square,
            .length = 0.15F,
            .hz = 300,
            .slideToHz = 80,
            .lowPassHz = 1500,
            .gain = 0.5F,
            .envelope = {.attack = 0.001F, .decay = 0.14F, .sustain = 0, .release = 0.01F}}}};
}

// Two falling knocks share one envelope. The second starts at 0.14 s, 0.02 s after the first ends,
// lower and at less than half the gain, so it reads as a rebound.
EffectRecipe SliceDown() {
  // Sized for the 0.12 s voice. In the 0.1 s voice the decay would end at 0.102 s, but the release
  // takes over from 0.09 s and still brings the level to zero by the end.
  const E fall{.attack = 0.002F, .decay = 0.1F, .sustain = 0, .release = 0.01F};
  return {{{.wave = W::Triangle,
            .length = 0.12F,
            .hz = 320,
            .slideToHz = 140,
            .gain = 0.8F,
            .envelope = fall},
           {.wave = W::Triangle,
            .start = 0.14F,
            .length = 0.1F,
            .hz = 260,
            .slideToHz = 140,
            .gain = 0.35F,
            .envelope = fall},
           {.wave = W::Noise,
            .length = 0.05F,
            .hz = 6000,
            .lowPassHz = 2500,
            .gain = 0.3F,
            .envelope = {.attack = 0.001F, .decay = 0.045F, .sustain = 0, .release = 0.004F},
            .seed = 41}}};
}

// Two rising chirps with a 0.03 s gap: the first runs from 0 to 0.12 s, the second from 0.15 to
// 0.35 s. The second climbs a whole octave, 440 to 880 Hz, so the pair ends higher than it began.
EffectRecipe Eat() {
  return {{{.wave = W::Square,
            .duty = 0.25F,
            .length = 0.12F,
            .hz = 330,
            .slideToHz = 520,
            .lowPassHz = 3000,
            .envelope = {.attack = 0.003F, .decay = 0.1F, .sustain = 0, .release = 0.01F}},
           {.wave = W::Square,
            .duty = 0.25F,
            .start = 0.15F,
            .length = 0.2F,
            .hz = 440,
            .slideToHz = 880,
            .lowPassHz = 3500,
            .envelope = {.attack = 0.003F, .decay = 0.18F, .sustain = 0, .release = 0.01F}}}};
}

// A C major arpeggio that lands on a held chord an octave above its first three notes.
EffectRecipe LevelSuccess() {
  EffectRecipe recipe;
  const std::array<float, 4> arpeggio = {523.3F, 659.3F, 784.0F, 1046.5F};
  // Notes start 0.12 s apart but last 0.18 s, so each one's 0.06 s release begins exactly when the
  // next note enters and the line stays connected.
  for (std::size_t i = 0; i < arpeggio.size(); ++i) {
    recipe.voices.push_back(
        {.wave = W::Square,
         .start = 0.12F * static_cast<float>(i),
         .length = 0.18F,
         .hz = arpeggio[i],
         .lowPassHz = 4000,
         .gain = 0.6F,
         .envelope = {.attack = 0.004F, .decay = 0.08F, .sustain = 0.5F, .release = 0.06F}});
  }
  const E held{.attack = 0.02F, .decay = 0.2F, .sustain = 0.6F, .release = 0.6F};
  // The chord starts at 0.48 s, which is 4 * 0.12, the slot after the last arpeggio note. Changing
  // the note count or the spacing means moving this start too.
  for (const float hz : {1046.5F, 1318.5F, 1568.0F}) {
    recipe.voices.push_back({.wave = W::Triangle,
                             .start = 0.48F,
                             .length = 1.2F,
                             .hz = hz,
                             .vibratoHz = 5.5F,
                             .vibratoDepth = 0.005F,
                             .gain = 0.45F,
                             .envelope = held});
  }
  recipe.echo = {.delay = 0.15F, .feedback = 0.3F, .repeats = 2};
  return recipe;
}

// Three notes fall by semitones, then a fourth continues the descent and slides on down to 220 Hz.
EffectRecipe LevelFail() {
  EffectRecipe recipe;
  const E step{.attack = 0.01F, .decay = 0.1F, .sustain = 0.7F, .release = 0.08F};
  const std::array<float, 3> falling = {392.0F, 370.0F, 349.2F};
  // Each note lasts 0.35 s of its 0.4 s slot, which leaves a 0.05 s gap and keeps the steps
  // separate.
  for (std::size_t i = 0; i < falling.size(); ++i) {
    recipe.voices.push_back({.wave = W::Saw,
                             .start = 0.4F * static_cast<float>(i),
                             .length = 0.35F,
                             .hz = falling[i],
                             .lowPassHz = 1500,
                             .envelope = step});
  }
  // Takes the next slot, 3 * 0.4 = 1.2 s, and lasts until 1.95 s. Its 0.4 s release covers more
  // than half the note, so the slide fades while it falls.
  recipe.voices.push_back(
      {.wave = W::Saw,
       .start = 1.2F,
       .length = 0.75F,
       .hz = 329.6F,
       .slideToHz = 220,
       .vibratoHz = 6,
       .vibratoDepth = 0.02F,
       .lowPassHz = 1500,
       .lowPassToHz = 500,
       .envelope = {.attack = 0.01F, .decay = 0.2F, .sustain = 0.7F, .release = 0.4F}});
  return recipe;
}

// Light quick feet: a tick of noise on a soft high tap, alternating feet.
EffectRecipe NinjaRunStep() {
  EffectRecipe recipe;
  // Six steps start every 0.25 s, the last at 1.25 s. Even steps begin at 900 Hz and odd ones at
  // 900 * 0.85 = 765 Hz, and both slide to 450 Hz.
  for (int i = 0; i < 6; ++i) {
    const float start = 0.25F * static_cast<float>(i);
    const float foot = i % 2 == 0 ? 1.0F : 0.85F;
    recipe.voices.push_back(
        {.wave = W::Sine,
         .start = start,
         .length = 0.04F,
         .hz = 900 * foot,
         .slideToHz = 450,
         .gain = 0.5F,
         .envelope = {.attack = 0.001F, .decay = 0.035F, .sustain = 0, .release = 0.004F}});
    // The seed moves with the step, 51 to 56, so the ticks do not repeat the same noise.
    recipe.voices.push_back(Click(start, 2000, 0.35F, 51 + static_cast<uint32_t>(i)));
  }
  return recipe;
}

// Heavy feet: low thumps with a muffled scrape.
EffectRecipe MonsterRunStep() {
  EffectRecipe recipe;
  // Four steps at the same 0.25 s spacing as NinjaRunStep, the last at 0.75 s. The scrape is less
  // than half as long as the thump, so it colours only the landing.
  for (int i = 0; i < 4; ++i) {
    const float start = 0.25F * static_cast<float>(i);
    recipe.voices.push_back(
        {.wave = W::Sine,
         .start = start,
         .length = 0.14F,
         .hz = 120,
         .slideToHz = 50,
         .envelope = {.attack = 0.002F, .decay = 0.13F, .sustain = 0, .release = 0.01F}});
    // Low-passed at 600 Hz where Click is high-passed, which keeps the scrape dull. The seeds run
    // from 61 to 64.
    recipe.voices.push_back(
        {.wave = W::Noise,
         .start = start,
         .length = 0.06F,
         .hz = 40000,
         .lowPassHz = 600,
         .gain = 0.8F,
         .envelope = {.attack = 0.002F, .decay = 0.055F, .sustain = 0, .release = 0.004F},
         .seed = 61 + static_cast<uint32_t>(i)});
  }
  return recipe;
}

// A build-up rather than a strike: noise and saw rise together while the filter on the noise opens
// from 300 to 6000 Hz.
EffectRecipe ShowBigSkill() {
  // The level peaks at 0.7 s and reaches zero at 1.13 s, where the release of a 1.15 s voice
  // starts. Both voices use that length, so changing it means retuning this envelope.
  const E swell{.attack = 0.7F, .decay = 0.43F, .sustain = 0, .release = 0.02F};
  return {{{.wave = W::Noise,
            .length = 1.15F,
            .hz = 2500,
            .slideToHz = 9000,
            .lowPassHz = 300,
            .lowPassToHz = 6000,
            .envelope = swell,
            .seed = 71},
           {.wave = W::Saw,
            .length = 1.15F,
            .hz = 110,
            .slideToHz = 440,
            .lowPassHz = 2000,
            .gain = 0.35F,
            .envelope = swell}},
          {.delay = 0.09F, .feedback = 0.35F, .repeats = 2}};
}

// The ring outlasts the 0.025 s square by 5 ms. At 0.03 s it is the shortest one passed to Ring,
// which leaves it a decay of 0.02 s.
EffectRecipe ButtonClick() {
  return {{{.wave = W::Square,
            .length = 0.025F,
            .hz = 1500,
            .lowPassHz = 6000,
            .envelope = {.attack = 0.0005F, .decay = 0.022F, .sustain = 0, .release = 0.002F}},
           Ring(0, 2400, 0.03F, 0.4F)}};
}

// A rounder wooden knock that lifts a fifth: the big buttons of the title screen.
EffectRecipe MainButtonClick() {
  // The jump at 0.05 s takes the pitch from 660 to 660 * 1.5 = 990 Hz. The triangle, an octave
  // above the starting pitch, is over by 0.04 s, so it hardens only the first note.
  return {{{.wave = W::Sine,
            .length = 0.15F,
            .hz = 660,
            .jumpAfter = 0.05F,
            .jumpRatio = 1.5F,
            .envelope = {.attack = 0.002F, .decay = 0.14F, .sustain = 0, .release = 0.01F}},
           {.wave = W::Triangle,
            .length = 0.04F,
            .hz = 1320,
            .gain = 0.3F,
            .envelope = {.attack = 0.001F, .decay = 0.035F, .sustain = 0, .release = 0.004F}}}};
}

// Clay rings at inharmonic partials, which is what makes it sound like a pot, not a bell.
EffectRecipe JarHit() {
  // The upper partials sit at about 1.56 and 2.34 times the lowest, and they are both quieter and
  // shorter, so the sound darkens as it dies.
  return {{Ring(0, 1750, 0.25F, 0.8F), Ring(0, 2730, 0.15F, 0.45F), Ring(0, 4100, 0.08F, 0.3F),
           Click(0, 4000, 0.5F, 81)}};
}

// A burst of high noise over a low thump, followed by pieces ringing one after another.
EffectRecipe JarBoom() {
  EffectRecipe recipe;
  recipe.voices.push_back(
      {.wave = W::Noise,
       .length = 0.55F,
       .hz = 40000,
       .highPassHz = 2500,
       .gain = 0.6F,
       .envelope = {.attack = 0.002F, .decay = 0.5F, .sustain = 0, .release = 0.04F},
       .seed = 91});
  recipe.voices.push_back(
      {.wave = W::Sine,
       .length = 0.15F,
       .hz = 200,
       .slideToHz = 70,
       .envelope = {.attack = 0.002F, .decay = 0.14F, .sustain = 0, .release = 0.01F}});
  const std::array<float, 4> shards = {2300, 3100, 2700, 3500};
  for (std::size_t i = 0; i < shards.size(); ++i) {
    // Shards ring at 0.03, 0.10, 0.17 and 0.24 s, each overlapping the next by 0.05 s. The last
    // ends at 0.36 s, inside the 0.55 s of noise. The pitches go up and down so that they do not
    // form a scale.
    recipe.voices.push_back(Ring(0.03F + 0.07F * static_cast<float>(i), shards[i], 0.12F, 0.4F));
  }
  return recipe;
}

// Tick, tock: the clock running out.
EffectRecipe TimePass() {
  const E tick{.attack = 0.0005F, .decay = 0.035F, .sustain = 0, .release = 0.004F};
  // The tock is the same square at 1350 Hz, three quarters of the tick's 1800 Hz, 0.4 s later.
  // Each gets a click at its own start time, so a moved beat needs both starts changed.
  return {{{.wave = W::Square, .length = 0.04F, .hz = 1800, .lowPassHz = 5000, .envelope = tick},
           Click(0, 3000, 0.4F, 101),
           {.wave = W::Square,
            .start = 0.4F,
            .length = 0.04F,
            .hz = 1350,
            .lowPassHz = 5000,
            .envelope = tick},
           Click(0.4F, 3000, 0.4F, 102)}};
}

// Four low, sagging pulses, like a horn far off.
EffectRecipe BossWarning() {
  EffectRecipe recipe;
  const E pulse{.attack = 0.05F, .decay = 0.1F, .sustain = 0.8F, .release = 0.15F};
  // Pulses start every 0.5 s and last 0.45 s, so a 0.05 s silence separates them and the last ends
  // at 1.95 s.
  for (int i = 0; i < 4; ++i) {
    const float start = 0.5F * static_cast<float>(i);
    recipe.voices.push_back({.wave = W::Square,
                             .start = start,
                             .length = 0.45F,
                             .hz = 110,
                             .slideToHz = 92,
                             .vibratoHz = 8,
                             .vibratoDepth = 0.02F,
                             .lowPassHz = 900,
                             .envelope = pulse});
    // Starts an octave below the square but holds 55 Hz while the square sags to 92 Hz, so the two
    // drift out of tune within each pulse.
    recipe.voices.push_back(
        {.wave = W::Sine, .start = start, .length = 0.45F, .hz = 55, .envelope = pulse});
  }
  return recipe;
}

// Two drum hits, four quick rising notes, then the top note held.
EffectRecipe StartGame() {
  EffectRecipe recipe;
  const E drum{.attack = 0.001F, .decay = 0.3F, .sustain = 0, .release = 0.02F};
  // The second hit comes at 0.18 s, before the first has run its 0.32 s, and ends at 0.5 s, so it
  // still sounds under the first melody note at 0.4 s.
  for (const float start : {0.0F, 0.18F}) {
    recipe.voices.push_back({.wave = W::Sine,
                             .start = start,
                             .length = 0.32F,
                             .hz = 150,
                             .slideToHz = 60,
                             .slideSeconds = 0.1F,
                             .noise = 0.2F,
                             .lowPassHz = 1200,
                             .envelope = drum});
  }
  const std::array<float, 4> rising = {392.0F, 523.3F, 587.3F, 784.0F};
  // Notes at 0.4, 0.5, 0.6 and 0.7 s last 0.12 s each and overlap by 0.02 s, which leaves no hole
  // between them.
  for (std::size_t i = 0; i < rising.size(); ++i) {
    recipe.voices.push_back(
        {.wave = W::Square,
         .start = 0.4F + 0.1F * static_cast<float>(i),
         .length = 0.12F,
         .hz = rising[i],
         .lowPassHz = 3500,
         .gain = 0.5F,
         .envelope = {.attack = 0.003F, .decay = 0.06F, .sustain = 0.5F, .release = 0.04F}});
  }
  // Repeats the last pitch, 784 Hz, in the following slot at 0.8 s. The release starts 0.25 s into
  // the note and fades it out by 1.4 s.
  recipe.voices.push_back(
      {.wave = W::Square,
       .start = 0.8F,
       .length = 0.6F,
       .hz = 784.0F,
       .vibratoHz = 6,
       .vibratoDepth = 0.008F,
       .lowPassHz = 3500,
       .gain = 0.5F,
       .envelope = {.attack = 0.005F, .decay = 0.1F, .sustain = 0.6F, .release = 0.35F}});
  return recipe;
}

// A coin landing: one bright clink and a smaller bounce.
EffectRecipe MoneyDown() {
  // The bounce repeats both partials at 0.11 s with less than half the gain and shorter lengths,
  // entering just before the first 0.12 s ring ends.
  return {{Ring(0, 2637, 0.12F, 0.8F), Ring(0, 3951, 0.08F, 0.35F), Ring(0.11F, 2637, 0.1F, 0.35F),
           Ring(0.11F, 3951, 0.06F, 0.15F)}};
}

// Two quick high tones, the second a fourth up.
EffectRecipe GetMoney() {
  const E ring{.attack = 0.002F, .decay = 0.05F, .sustain = 0.6F, .release = 0.16F};
  // Both voices jump at 0.07 s by the same ratio, so the sine stays an octave above the square:
  // 988 to about 1319 Hz, and 1976 to about 2638 Hz. Changing the jump in one voice alone would
  // split them.
  return {{{.wave = W::Square,
            .duty = 0.25F,
            .length = 0.28F,
            .hz = 988,
            .jumpAfter = 0.07F,
            .jumpRatio = 1.335F,
            .lowPassHz = 6000,
            .gain = 0.6F,
            .envelope = ring},
           {.wave = W::Sine,
            .length = 0.28F,
            .hz = 1976,
            .jumpAfter = 0.07F,
            .jumpRatio = 1.335F,
            .gain = 0.4F,
            .envelope = ring}}};
}

// A one-octave glide and an arpeggio over the same octave run together.
EffectRecipe LevelUp() {
  EffectRecipe recipe;
  recipe.voices.push_back(
      {.wave = W::Square,
       .duty = 0.25F,
       .length = 0.35F,
       .hz = 523.3F,
       .slideToHz = 1046.5F,
       .slideSeconds = 0.3F,
       .lowPassHz = 5000,
       .gain = 0.4F,
       .envelope = {.attack = 0.005F, .decay = 0.1F, .sustain = 0.5F, .release = 0.1F}});
  const std::array<float, 4> arpeggio = {523.3F, 659.3F, 784.0F, 1046.5F};
  // The notes start at 0, 0.08, 0.16 and 0.24 s and ring for 0.3 s, so all four sound together
  // from 0.24 s. That is shortly before the glide, set to 0.3 s, arrives at the same top pitch.
  for (std::size_t i = 0; i < arpeggio.size(); ++i) {
    recipe.voices.push_back(
        {.wave = W::Triangle,
         .start = 0.08F * static_cast<float>(i),
         .length = 0.3F,
         .hz = arpeggio[i],
         .gain = 0.6F,
         .envelope = {.attack = 0.003F, .decay = 0.28F, .sustain = 0, .release = 0.01F}});
  }
  recipe.echo = {.delay = 0.1F, .feedback = 0.3F, .repeats = 2};
  return recipe;
}

// The level-up's big sibling: two octaves of arpeggio into a shimmering chord.
EffectRecipe BigLevelUp() {
  EffectRecipe recipe;
  const std::array<float, 7> arpeggio = {261.6F, 329.6F, 392.0F, 523.3F, 659.3F, 784.0F, 1046.5F};
  // Each step is a square doubled by a triangle one octave up, through arpeggio[i] * 2. Steps are
  // 0.06 s apart and last 0.22 s, so up to four of them overlap.
  for (std::size_t i = 0; i < arpeggio.size(); ++i) {
    const float start = 0.06F * static_cast<float>(i);
    const E pluck{.attack = 0.003F, .decay = 0.2F, .sustain = 0, .release = 0.01F};
    recipe.voices.push_back({.wave = W::Square,
                             .start = start,
                             .length = 0.22F,
                             .hz = arpeggio[i],
                             .lowPassHz = 4000,
                             .gain = 0.35F,
                             .envelope = pluck});
    recipe.voices.push_back({.wave = W::Triangle,
                             .start = start,
                             .length = 0.22F,
                             .hz = arpeggio[i] * 2,
                             .gain = 0.3F,
                             .envelope = pluck});
  }
  // The chord enters at 0.42 s, which is 7 * 0.06, right after the seventh step. The start is
  // written out here and in the noise below, so a change of tempo must reach both.
  for (const float hz : {1046.5F, 1318.5F, 1568.0F}) {
    recipe.voices.push_back(
        {.wave = W::Sine,
         .start = 0.42F,
         .length = 0.55F,
         .hz = hz,
         .vibratoHz = 6,
         .vibratoDepth = 0.006F,
         .gain = 0.4F,
         .envelope = {.attack = 0.01F, .decay = 0.15F, .sustain = 0.6F, .release = 0.3F}});
  }
  // Quiet noise above 7000 Hz lies over the chord and ends at 0.92 s, 0.05 s before the chord
  // does.
  recipe.voices.push_back(
      {.wave = W::Noise,
       .start = 0.42F,
       .length = 0.5F,
       .hz = 40000,
       .highPassHz = 7000,
       .gain = 0.15F,
       .envelope = {.attack = 0.05F, .decay = 0.44F, .sustain = 0, .release = 0.01F},
       .seed = 111});
  recipe.echo = {.delay = 0.12F, .feedback = 0.35F, .repeats = 2};
  return recipe;
}

// A gust rising and dying, a whistle riding it, and the dart cutting through at the end.
EffectRecipe WindBigDart() {
  // The gust is two noises. The first peaks at 0.6 s, just as the second starts, and the second
  // peaks at 0.8 s; one filter opens to 2500 Hz and the other closes from there. The whistle spans
  // 0.2 to 1.2 s, and the dart enters at 1.0 s with the pitch and filter sweeps of DartFire's
  // noise.
  return {{{.wave = W::Noise,
            .length = 0.9F,
            .hz = 40000,
            .lowPassHz = 500,
            .lowPassToHz = 2500,
            .envelope = {.attack = 0.6F, .decay = 0.28F, .sustain = 0, .release = 0.02F},
            .seed = 121},
           {.wave = W::Noise,
            .start = 0.6F,
            .length = 0.85F,
            .hz = 40000,
            .lowPassHz = 2500,
            .lowPassToHz = 300,
            .envelope = {.attack = 0.2F, .decay = 0.6F, .sustain = 0, .release = 0.05F},
            .seed = 122},
           {.wave = W::Sine,
            .start = 0.2F,
            .length = 1.0F,
            .hz = 900,
            .slideToHz = 1600,
            .vibratoHz = 4,
            .vibratoDepth = 0.05F,
            .gain = 0.2F,
            .envelope = {.attack = 0.3F, .decay = 0.3F, .sustain = 0.5F, .release = 0.35F}},
           {.wave = W::Noise,
            .start = 1.0F,
            .length = 0.3F,
            .hz = 9000,
            .slideToHz = 1500,
            .lowPassHz = 6000,
            .lowPassToHz = 1200,
            .highPassHz = 500,
            .gain = 0.7F,
            .envelope = {.attack = 0.02F, .decay = 0.26F, .sustain = 0, .release = 0.02F},
            .seed = 123}}};
}

// A bright two-note bell, rung with partials a little over two octaves up.
EffectRecipe AddTime() {
  // The upper partial is about 2.76 times its note in both strikes: 3639 / 1318.5 and 4858 / 1760.
  // Keeping that ratio makes the two notes sound like the same bell.
  return {{Ring(0, 1318.5F, 0.5F, 0.7F), Ring(0, 3639, 0.2F, 0.2F), Ring(0.08F, 1760, 0.55F, 0.7F),
           Ring(0.08F, 4858, 0.2F, 0.2F)},
          {.delay = 0.11F, .feedback = 0.3F, .repeats = 2}};
}

// Evenly spaced ticks that divide the clip exactly, so it loops without a hitch.
EffectRecipe Drawing() {
  EffectRecipe recipe;
  constexpr int kTicks = 36;
  for (int i = 0; i < kTicks; ++i) {
    // Computed from the index rather than by adding a step, so rounding does not build up. Ticks
    // fall 3 / 36 s apart, about 0.083 s, and the last starts near 2.917 s, one spacing before the
    // 3 s mark. The even loop therefore needs a clip of 3 s.
    const float start = 3.0F * static_cast<float>(i) / kTicks;
    recipe.voices.push_back(
        {.wave = W::Square,
         .start = start,
         .length = 0.012F,
         .hz = 2200,
         .lowPassHz = 7000,
         .gain = 0.6F,
         .envelope = {.attack = 0.0005F, .decay = 0.01F, .sustain = 0, .release = 0.001F}});
    recipe.voices.push_back(Click(start, 5000, 0.3F, 131 + static_cast<uint32_t>(i)));
  }
  return recipe;
}

// Three layers of different lengths: a 0.1 s crack of high noise, a 0.5 s sine falling from 90 to
// 30 Hz, and a 0.75 s rumble whose filter closes to 150 Hz.
EffectRecipe BombBoom() {
  return {{{.wave = W::Noise,
            .length = 0.75F,
            .hz = 2000,
            .slideToHz = 200,
            .lowPassHz = 3000,
            .lowPassToHz = 150,
            .envelope = {.attack = 0.002F, .decay = 0.72F, .sustain = 0, .release = 0.03F},
            .seed = 141},
           {.wave = W::Sine,
            .length = 0.5F,
            .hz = 90,
            .slideToHz = 30,
            .envelope = {.attack = 0.002F, .decay = 0.48F, .sustain = 0, .release = 0.02F}},
           {.wave = W::Noise,
            .length = 0.1F,
            .hz = 40000,
            .highPassHz = 3000,
            .gain = 0.5F,
            .envelope = {.attack = 0.001F, .decay = 0.09F, .sustain = 0, .release = 0.01F},
            .seed = 142}}};
}

// Holds a function pointer instead of a finished recipe, so the table can be constexpr and a
// recipe's vector is allocated only when its sound is requested.
struct NamedRecipe {
  std::string_view name;
  EffectRecipe (*make)();
};

// Keys are compared exactly, including case, and callers pass them as spelled here, as in
// "mosterRunStep" for MonsterRunStep. Keep them unique, because the search stops at the first
// match. A new effect needs a builder above and a row here.
constexpr NamedRecipe kRecipes[] = {
    {"dartFire", DartFire},
    {"monsterHit", MonsterHit},
    {"monsterBoom", MonsterBoom},
    {"sliceDown", SliceDown},
    {"eat", Eat},
    {"levelSuccess", LevelSuccess},
    {"levelFail", LevelFail},
    {"ninjaRunStep", NinjaRunStep},
    {"mosterRunStep", MonsterRunStep},
    {"showBigSkill", ShowBigSkill},
    {"buttonClick", ButtonClick},
    {"jarHit", JarHit},
    {"jarBoom", JarBoom},
    {"timePass", TimePass},
    {"bossWarning", BossWarning},
    {"startGame", StartGame},
    {"moneyDown", MoneyDown},
    {"getMoney", GetMoney},
    {"levelUp", LevelUp},
    {"bigLevelUp", BigLevelUp},
    {"windBigDart", WindBigDart},
    {"mainButtonClick", MainButtonClick},
    {"addTime", AddTime},
    {"drawing", Drawing},
    {"bombBoom", BombBoom},
};

}  // namespace

std::vector<float> SynthesizeEffect(std::string_view name, std::size_t sampleCount, float peak) {
  for (const NamedRecipe& named : kRecipes) {
    if (named.name != name) continue;
    const EffectRecipe recipe = named.make();
    // Starts as silence because the voices are summed into it. Its size comes from the caller, not
    // the recipe, so a longer effect also needs a larger sampleCount.
    std::vector<float> samples(sampleCount);
    for (const Voice& voice : recipe.voices) voice.MixInto(samples);
    // Runs after all voices are mixed, so the echo repeats the whole effect, and before the fades,
    // so that the repeats are faded at the clip's end as well.
    AddEcho(samples, recipe.echo.delay, recipe.echo.feedback, recipe.echo.repeats);
    RemoveDcOffset(samples);
    FadeEdges(samples, 0.001F, 0.03F);
    // The fades move the mean a little; what is left is far below a click.
    RemoveDcOffset(samples);
    // Must stay last: the echo, the offset removal and the fades all change the peak.
    NormalizePeak(samples, peak);
    return samples;
  }
  // Reached only for an unknown name. A sampleCount of 0 also gives an empty result.
  return {};
}

}  // namespace game::art
