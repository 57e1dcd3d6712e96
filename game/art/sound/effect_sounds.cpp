/*
 * Synthesizes the game's sound effects from recipes instead of loading recordings.
 * SynthesizeEffect finds the recipe by name, asks its maker for the voices of each take, mixes
 * them into a silent buffer, adds the echo, then cleans up the edges and sets the loudness. A
 * maker only describes sound, in seconds and hertz, and holds no state; noise seeds are fixed or
 * derived from the take or a loop index, so a maker returns the same recipe for the same take.
 * Gains within a recipe are relative, since the loudness step rescales the finished mix.
 */
#include "game/art/sound/effect_sounds.h"

#include <algorithm>
#include <array>
#include <utility>

#include "game/art/sound/sound_shaping.h"
#include "game/art/sound/voice.h"

namespace game::art {

namespace {

// The defaults ask for no repeats, so a recipe that leaves its echo alone stays dry.
struct Echo {
  float delay = 0;
  float feedback = 0;
  int repeats = 0;
};

// Because it declares constructors this is not an aggregate. The default one serves makers that
// push voices in a loop; the other, deliberately not explicit, lets a maker return a braced list
// of voices with an optional braced echo after it.
struct EffectRecipe {
  EffectRecipe() = default;
  EffectRecipe(std::vector<Voice> voicesToMix, Echo echoAfter = {})
      : voices(std::move(voicesToMix)), echo(echoAfter) {}

  std::vector<Voice> voices;
  Echo echo;
};

using W = Waveform;
using E = Envelope;

// The pitch of take 0, 1, 2...: as it is, a share higher, a share lower, and so on.
float TakeFactor(int take, float share) {
  if (take == 0) return 1;
  // The integer division pairs the takes: 1 and 2 give one step, 3 and 4 give two. With a share of
  // 0.12 the factors run 1, 1.12, 0.893, 1.24, 0.806.
  const float step = share * static_cast<float>((take + 1) / 2);
  // Dividing, rather than subtracting, puts the lower take the same musical interval below the
  // original as its partner is above, and keeps the factor positive however large the step grows.
  return take % 2 == 1 ? 1 + step : 1 / (1 + step);
}

// A short click of noise: the hard edge of a strike.
Voice Click(float start, float highPassHz, float gain, uint32_t seed) {
  // Designated initialisers must follow the order in which Voice declares its fields, and a field
  // left out keeps Voice's default. Attack, decay and release add up to 0.0145 s, just inside the
  // 0.015 s length. The seed comes from the caller so that clicks in one recipe can differ.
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
  // The decay is derived from the length, so attack, decay and release always end 1 ms before it:
  // 0.001 + (length - 0.01) + 0.008. The length must therefore exceed 0.01 s, or the decay turns
  // zero or negative; the shortest ring used here is 0.06 s.
  return {.wave = W::Sine,
          .start = start,
          .length = length,
          .hz = hz,
          .gain = gain,
          .envelope = {.attack = 0.001F, .decay = length - 0.01F, .sustain = 0, .release = 0.008F}};
}

// A light whoosh: band noise falling through the air, kept under the hits it leads to.
EffectRecipe DartFire(int take) {
  // The factor scales the starting pitches and the opening of the filter, but not where they end.
  // Takes thus differ most at the onset and fall towards the same place. The noise also gets its
  // own seed per take.
  const float lean = TakeFactor(take, 0.12F);
  return {{{.wave = W::Noise,
            .length = 0.2F,
            .hz = 9000 * lean,
            .slideToHz = 1800,
            .lowPassHz = 7000 * lean,
            .lowPassToHz = 1500,
            .highPassHz = 900,
            .envelope = {.attack = 0.025F, .decay = 0.15F, .sustain = 0, .release = 0.02F},
            .seed = 11 + static_cast<uint32_t>(take)},
           {.wave = W::Sine,
            .length = 0.14F,
            .hz = 1700 * lean,
            .slideToHz = 700,
            .gain = 0.1F,
            .envelope = {.attack = 0.01F, .decay = 0.12F, .sustain = 0, .release = 0.01F}}}};
}

// A crack first (a bright snap of 1-4 kHz a phone's speaker plays loud), then the body: a
// mid knock ringing on under it and a low thud beneath.
EffectRecipe MonsterHit(int take) {
  // Only the two square voices lean with the take. The sine thud stays at 170 Hz falling to 70, so
  // a higher or lower take keeps the same weight underneath, while a new noise seed varies the
  // crack.
  const float lean = TakeFactor(take, 0.1F);
  return {{{.wave = W::Square,
            .duty = 0.4F,
            .length = 0.04F,
            .hz = 2300 * lean,
            .slideToHz = 1400 * lean,
            .lowPassHz = 5000,
            .highPassHz = 900,
            .gain = 0.6F,
            .envelope = {.attack = 0.0005F, .decay = 0.037F, .sustain = 0, .release = 0.002F}},
           {.wave = W::Noise,
            .length = 0.03F,
            .hz = 40000,
            .lowPassHz = 6000,
            .highPassHz = 1500,
            .gain = 0.7F,
            .envelope = {.attack = 0.0003F, .decay = 0.027F, .sustain = 0, .release = 0.002F},
            .seed = 21 + static_cast<uint32_t>(take)},
           {.wave = W::Square,
            .duty = 0.3F,
            .start = 0.004F,
            .length = 0.14F,
            .hz = 620 * lean,
            .slideToHz = 330 * lean,
            .lowPassHz = 2200,
            .gain = 0.45F,
            .envelope = {.attack = 0.002F, .decay = 0.05F, .sustain = 0.5F, .release = 0.05F}},
           {.wave = W::Sine,
            .length = 0.2F,
            .hz = 170,
            .slideToHz = 70,
            .slideSeconds = 0.1F,
            .gain = 0.3F,
            .envelope = {.attack = 0.002F, .decay = 0.18F, .sustain = 0, .release = 0.02F}}}};
}

// A wet pop: a squelch that falls fast, a splat of mid noise and a short low punch.
EffectRecipe MonsterBoom(int take) {
  // Just the squelch's starting pitch leans, 700 Hz for take 0 and 770 for take 1, and it always
  // falls to 110 Hz. The noise varies by seed alone and the punch is the same in each take.
  const float lean = TakeFactor(take, 0.1F);
  return {{{.wave = W::Square,
            .duty = 0.35F,
            .length = 0.18F,
            .hz = 700 * lean,
            .slideToHz = 110,
            .slideSeconds = 0.14F,
            .lowPassHz = 2500,
            .gain = 0.5F,
            .envelope = {.attack = 0.001F, .decay = 0.17F, .sustain = 0, .release = 0.01F}},
           {.wave = W::Noise,
            .length = 0.35F,
            .hz = 40000,
            .lowPassHz = 3500,
            .lowPassToHz = 500,
            .highPassHz = 350,
            .gain = 0.9F,
            .envelope = {.attack = 0.001F, .decay = 0.33F, .sustain = 0, .release = 0.02F},
            .seed = 31 + static_cast<uint32_t>(take)},
           {.wave = W::Sine,
            .length = 0.16F,
            .hz = 140,
            .slideToHz = 50,
            .gain = 0.7F,
            .envelope = {.attack = 0.001F, .decay = 0.15F, .sustain = 0, .release = 0.01F}}}};
}

// A landing and its bounce: the first tone ends at 0.12 s, and after a gap of 0.02 s a second
// starts lower and at less than half the gain. Both fall to a fixed 220 Hz, and the noise burst
// marks only the first contact.
EffectRecipe SliceDown(int take) {
  const float lean = TakeFactor(take, 0.08F);
  const E fall{.attack = 0.002F, .decay = 0.1F, .sustain = 0, .release = 0.01F};
  return {{{.wave = W::Triangle,
            .length = 0.12F,
            .hz = 520 * lean,
            .slideToHz = 220,
            .gain = 0.8F,
            .envelope = fall},
           {.wave = W::Triangle,
            .start = 0.14F,
            .length = 0.1F,
            .hz = 430 * lean,
            .slideToHz = 220,
            .gain = 0.35F,
            .envelope = fall},
           {.wave = W::Noise,
            .length = 0.05F,
            .hz = 6000,
            .highPassHz = 800,
            .gain = 0.9F,
            .envelope = {.attack = 0.001F, .decay = 0.045F, .sustain = 0, .release = 0.004F},
            .seed = 41 + static_cast<uint32_t>(take)}}};
}

// The take is unnamed because it is not used: asking for several takes gives identical ones. The
// parameter stays since the recipe table holds one function type. Two upward chirps, with 0.03 s
// of silence between them, make the two bites, the second reaching higher.
EffectRecipe Eat(int) {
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

// The hunt won: a drum roll into a call of three short notes and a long high one, then a held
// major chord with a bell on top.
EffectRecipe LevelSuccess(int) {
  EffectRecipe recipe;
  // The drums come 0.08 s apart but last 0.25 s each, so they overlap into a roll instead of three
  // separate beats.
  for (const float start : {0.0F, 0.08F, 0.16F}) {
    recipe.voices.push_back(
        {.wave = W::Sine,
         .start = start,
         .length = 0.25F,
         .hz = 160,
         .slideToHz = 70,
         .slideSeconds = 0.08F,
         .noise = 0.25F,
         .lowPassHz = 1500,
         .gain = 0.8F,
         .envelope = {.attack = 0.001F, .decay = 0.22F, .sustain = 0, .release = 0.02F}});
  }
  // Pitch and length are parallel arrays read with one index, and the loop runs to the size of the
  // first, so a note added to one needs its partner in the other.
  const std::array<float, 4> call = {587.3F, 587.3F, 587.3F, 880.0F};
  const std::array<float, 4> lengths = {0.1F, 0.1F, 0.1F, 0.6F};
  for (std::size_t i = 0; i < call.size(); ++i) {
    // Notes start at 0.3, 0.43, 0.56 and 0.69 s. Only the last, at index 3, is long enough to
    // carry vibrato. It lasts until 1.29 s and so runs on under the chord that enters at 0.95 s.
    recipe.voices.push_back(
        {.wave = W::Saw,
         .start = 0.3F + 0.13F * static_cast<float>(i),
         .length = lengths[i],
         .hz = call[i],
         .vibratoHz = i == 3 ? 5.5F : 0,
         .vibratoDepth = i == 3 ? 0.008F : 0,
         .lowPassHz = 3500,
         .gain = 0.5F,
         .envelope = {.attack = 0.006F, .decay = 0.05F, .sustain = 0.7F, .release = 0.05F}});
  }
  const E held{.attack = 0.02F, .decay = 0.2F, .sustain = 0.6F, .release = 0.5F};
  // Four voices at gain 0.25 share the chord, so together they do not bury the call, whose notes
  // have 0.5 each.
  for (const float hz : {587.3F, 740.0F, 880.0F, 1174.7F}) {
    recipe.voices.push_back({.wave = W::Square,
                             .duty = 0.3F,
                             .start = 0.95F,
                             .length = 1.0F,
                             .hz = hz,
                             .vibratoHz = 5.5F,
                             .vibratoDepth = 0.004F,
                             .lowPassHz = 3000,
                             .gain = 0.25F,
                             .envelope = held});
  }
  // Twice the chord's top note of 1174.7 Hz, so the bell sits exactly an octave above it and
  // starts with it.
  recipe.voices.push_back(Ring(0.95F, 2349.3F, 0.9F, 0.3F));
  recipe.echo = {.delay = 0.15F, .feedback = 0.25F, .repeats = 2};
  return recipe;
}

EffectRecipe LevelFail(int) {
  EffectRecipe recipe;
  const E step{.attack = 0.01F, .decay = 0.1F, .sustain = 0.7F, .release = 0.08F};
  // Each note is about a semitone below the one before, and the closing voice continues the line
  // at 329.6 Hz.
  const std::array<float, 3> falling = {392.0F, 370.0F, 349.2F};
  for (std::size_t i = 0; i < falling.size(); ++i) {
    recipe.voices.push_back({.wave = W::Saw,
                             .start = 0.4F * static_cast<float>(i),
                             .length = 0.35F,
                             .hz = falling[i],
                             .lowPassHz = 3000,
                             .envelope = step});
  }
  // Starts at 1.2 s, the next place on the 0.4 s grid after three notes. Adding a note to the
  // array without moving this start would make the two sound together. The pitch sags to 220 Hz as
  // the low-pass closes from 3000 to 900 Hz, which dulls the ending.
  recipe.voices.push_back(
      {.wave = W::Saw,
       .start = 1.2F,
       .length = 0.75F,
       .hz = 329.6F,
       .slideToHz = 220,
       .vibratoHz = 6,
       .vibratoDepth = 0.02F,
       .lowPassHz = 3000,
       .lowPassToHz = 900,
       .envelope = {.attack = 0.01F, .decay = 0.2F, .sustain = 0.7F, .release = 0.4F}});
  return recipe;
}

// Light quick feet: a tick of noise on a soft high tap, alternating feet.
EffectRecipe NinjaRunStep(int) {
  EffectRecipe recipe;
  // Six steps a quarter second apart fill 1.5 s, and the even count lets a repeat of that span
  // carry on with the other foot. The second foot starts at 900 * 0.85 = 765 Hz.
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
    // A seed per step, 51 to 56, keeps the ticks from being exact copies of one another.
    recipe.voices.push_back(Click(start, 2000, 0.35F, 51 + static_cast<uint32_t>(i)));
  }
  return recipe;
}

// Heavy feet: low thumps with a muffled scrape.
EffectRecipe MonsterRunStep(int) {
  EffectRecipe recipe;
  // Four steps a quarter second apart fill one second. Each step is a thump and a scrape that
  // share a start time, so moving one without the other would split the footfall.
  for (int i = 0; i < 4; ++i) {
    const float start = 0.25F * static_cast<float>(i);
    recipe.voices.push_back(
        {.wave = W::Sine,
         .start = start,
         .length = 0.14F,
         .hz = 120,
         .slideToHz = 50,
         .gain = 0.3F,
         .envelope = {.attack = 0.002F, .decay = 0.13F, .sustain = 0, .release = 0.01F}});
    // A gain above 1 is allowed here because it only sets the balance against the thump at 0.3;
    // the final level is set after mixing.
    recipe.voices.push_back(
        {.wave = W::Noise,
         .start = start,
         .length = 0.06F,
         .hz = 40000,
         .lowPassHz = 2500,
         .highPassHz = 700,
         .gain = 1.3F,
         .envelope = {.attack = 0.002F, .decay = 0.055F, .sustain = 0, .release = 0.004F},
         .seed = 61 + static_cast<uint32_t>(i)});
  }
  return recipe;
}

// The ultimate gathering: a long rising swell of noise and saw that ends in a metal ring.
EffectRecipe ShowBigSkill(int) {
  // The attack peaks at 0.85 s, the moment both rings start, and attack, decay and release add up
  // to the voices' full 1.15 s. Changing the attack means moving the rings and the other two times
  // with it.
  const E swell{.attack = 0.85F, .decay = 0.28F, .sustain = 0, .release = 0.02F};
  // The outer braces hold two arguments: the list of voices, then the echo. Noise and saw rise
  // together, and the noise's low-pass opens from 300 to 7000 Hz, so the swell brightens as it
  // grows.
  return {{{.wave = W::Noise,
            .length = 1.15F,
            .hz = 2500,
            .slideToHz = 9000,
            .lowPassHz = 300,
            .lowPassToHz = 7000,
            .highPassHz = 300,
            .envelope = swell,
            .seed = 71},
           {.wave = W::Saw,
            .length = 1.15F,
            .hz = 110,
            .slideToHz = 880,
            .lowPassHz = 2500,
            .gain = 0.35F,
            .envelope = swell},
           Ring(0.85F, 1975.5F, 0.33F, 0.5F),
           Ring(0.85F, 2960, 0.25F, 0.3F)},
          {.delay = 0.09F, .feedback = 0.35F, .repeats = 2}};
}

// A small, dry tap: a high blip on a tick of noise.
EffectRecipe ButtonClick(int) {
  // The three voices start together and the longest lasts 0.03 s, which keeps the tap dry. The
  // triangle at 800 Hz gives the high blip a little body.
  return {{{.wave = W::Sine,
            .length = 0.03F,
            .hz = 3200,
            .slideToHz = 2600,
            .envelope = {.attack = 0.0005F, .decay = 0.027F, .sustain = 0, .release = 0.002F}},
           {.wave = W::Triangle,
            .length = 0.02F,
            .hz = 800,
            .gain = 0.5F,
            .envelope = {.attack = 0.0005F, .decay = 0.018F, .sustain = 0, .release = 0.002F}},
           Click(0, 2500, 0.5F, 171)}};
}

// A rounder wooden knock that lifts a fifth: the big buttons of the title screen.
EffectRecipe MainButtonClick(int) {
  // The pitch jumps from 660 to 660 * 1.5 = 990 Hz after 0.05 s. The triangle, an octave above the
  // first pitch, is over by 0.04 s, so it colours the knock and does not clash with the lifted
  // note.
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
EffectRecipe JarHit(int take) {
  // One factor scales all four rings, so their ratios, and with them the character of the clay,
  // hold from take to take: 2730 / 1750 is 1.56 and 4100 / 1750 is 2.34. The higher a partial lies
  // above the main one, the shorter it rings.
  const float lean = TakeFactor(take, 0.06F);
  return {{Ring(0, 1750 * lean, 0.25F, 0.8F), Ring(0, 2730 * lean, 0.15F, 0.45F),
           Ring(0, 4100 * lean, 0.08F, 0.3F), Ring(0, 620 * lean, 0.12F, 0.5F),
           Click(0, 3000, 0.6F, 81 + static_cast<uint32_t>(take))}};
}

// Pottery shattering: a hard crack, a clatter of shards falling apart and a dull thud.
EffectRecipe JarBoom(int take) {
  EffectRecipe recipe;
  recipe.voices.push_back(Click(0, 1500, 1.0F, 91 + static_cast<uint32_t>(take)));
  recipe.voices.push_back(
      {.wave = W::Noise,
       .length = 0.5F,
       .hz = 40000,
       .highPassHz = 2500,
       .gain = 0.4F,
       .envelope = {.attack = 0.002F, .decay = 0.45F, .sustain = 0, .release = 0.04F},
       .seed = 93 + static_cast<uint32_t>(take)});
  recipe.voices.push_back(
      {.wave = W::Triangle,
       .length = 0.12F,
       .hz = 330,
       .slideToHz = 150,
       .gain = 0.6F,
       .envelope = {.attack = 0.002F, .decay = 0.11F, .sustain = 0, .release = 0.01F}});
  // Pitches and start times are parallel arrays, and the uneven gaps between the times are what
  // make a clatter instead of a rhythm. Both must keep the same size.
  const std::array<float, 7> shards = {2300, 3100, 2700, 3500, 1900, 4200, 2900};
  const std::array<float, 7> at = {0.0F, 0.04F, 0.09F, 0.13F, 0.2F, 0.26F, 0.35F};
  for (std::size_t i = 0; i < shards.size(); ++i) {
    // Rotates the pitches by three places per take while the times stay put: take 0 begins 2300,
    // 3100, 2700 and take 1 begins 3500, 1900, 4200. As 3 and 7 share no factor, seven takes pass
    // before an order repeats.
    const std::size_t shard = (i + static_cast<std::size_t>(take) * 3) % shards.size();
    // Later shards are quieter, from 0.45 down to 0.21 for the seventh. The slope would take the
    // gain below zero at a thirteenth shard, so a longer list needs a gentler one.
    recipe.voices.push_back(
        Ring(at[i], shards[shard], 0.09F, 0.45F - 0.04F * static_cast<float>(i)));
  }
  return recipe;
}

// Tick, tock, over a low pulse four times a second: played every second while the clock runs
// out, the pulses join into a beat faster than the music's, the warning's tension.
EffectRecipe TimePass(int) {
  const E tick{.attack = 0.0005F, .decay = 0.035F, .sustain = 0, .release = 0.004F};
  // The list gives the tick at 0 s and the tock at 0.5 s, each with its own click; the tock's 1350
  // Hz is three quarters of the tick's 1800. The pulses are appended afterwards.
  EffectRecipe recipe{
      {{.wave = W::Square, .length = 0.04F, .hz = 1800, .lowPassHz = 5000, .envelope = tick},
       Click(0, 3000, 0.4F, 101),
       {.wave = W::Square,
        .start = 0.5F,
        .length = 0.04F,
        .hz = 1350,
        .lowPassHz = 5000,
        .envelope = tick},
       Click(0.5F, 3000, 0.4F, 102)}};
  // Pulses fall at 0, 0.25, 0.5 and 0.75 s, so a copy started at 1 s continues the beat without a
  // gap. The pitch alternates between 196 and 185 Hz, which makes the beat rock.
  for (int beat = 0; beat < 4; ++beat) {
    recipe.voices.push_back(
        {.wave = W::Triangle,
         .start = 0.25F * static_cast<float>(beat),
         .length = 0.045F,
         .hz = beat % 2 == 0 ? 196.0F : 185.0F,
         .slideToHz = 120,
         .gain = 0.7F,
         .envelope = {.attack = 0.001F, .decay = 0.04F, .sustain = 0, .release = 0.004F}});
  }
  return recipe;
}

// Four low, sagging pulses, like a horn far off.
EffectRecipe BossWarning(int) {
  EffectRecipe recipe;
  const E pulse{.attack = 0.05F, .decay = 0.1F, .sustain = 0.8F, .release = 0.15F};
  // Three voices share each pulse's start, length and envelope, so they swell as one horn. A pulse
  // lasts 0.45 s of its 0.5 s slot, and the short gap keeps the four apart.
  for (int i = 0; i < 4; ++i) {
    const float start = 0.5F * static_cast<float>(i);
    recipe.voices.push_back({.wave = W::Square,
                             .duty = 0.25F,
                             .start = start,
                             .length = 0.45F,
                             .hz = 220,
                             .slideToHz = 185,
                             .vibratoHz = 8,
                             .vibratoDepth = 0.02F,
                             .lowPassHz = 3500,
                             .gain = 0.5F,
                             .envelope = pulse});
    recipe.voices.push_back({.wave = W::Sine,
                             .start = start,
                             .length = 0.45F,
                             .hz = 55,
                             .gain = 0.2F,
                             .envelope = pulse});
    // Three times the main voice's pitch at both ends, 660 over 220 and 554 over 185, so the
    // overtone stays in tune through the sag. It also keeps the horn audible where low notes are
    // weak.
    recipe.voices.push_back({.wave = W::Saw,
                             .start = start,
                             .length = 0.45F,
                             .hz = 660,
                             .slideToHz = 554,
                             .lowPassHz = 2400,
                             .gain = 0.9F,
                             .envelope = pulse});
  }
  return recipe;
}

EffectRecipe StartGame(int) {
  EffectRecipe recipe;
  const E drum{.attack = 0.001F, .decay = 0.3F, .sustain = 0, .release = 0.02F};
  // Two drum hits open the sound, the second entering at 0.18 s while the first still rings, and
  // both are over at 0.5 s, under the first of the rising notes.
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
  // The notes start at 0.4, 0.5, 0.6 and 0.7 s and each lasts 0.12 s, so neighbours overlap
  // slightly and the run sounds joined.
  const std::array<float, 4> rising = {392.0F, 523.3F, 587.3F, 784.0F};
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
  // Takes the next place on the 0.1 s grid and repeats the run's last pitch, 784 Hz, now held with
  // vibrato. A change to the number of notes or to the last pitch has to be followed here.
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
EffectRecipe MoneyDown(int take) {
  const float lean = TakeFactor(take, 0.04F);
  // The takes differ in rhythm as well as pitch: the bounce comes after 0.09 s in take 0, 0.11 s
  // in take 1 and 0.13 s in take 2.
  const float bounce = 0.09F + 0.02F * static_cast<float>(take);
  // Both contacts use the same two partials, about a fifth apart, so they sound like one coin; the
  // bounce is merely shorter and less than half as loud.
  return {{Ring(0, 2637 * lean, 0.12F, 0.8F), Ring(0, 3951 * lean, 0.08F, 0.35F),
           Ring(bounce, 2637 * lean, 0.1F, 0.35F), Ring(bounce, 3951 * lean, 0.06F, 0.15F),
           Click(0, 4000, 0.3F, 161 + static_cast<uint32_t>(take))}};
}

// The reward: a bright coin, two quick tones a fourth apart, held full so that it carries
// through a battle, with a glint an octave and a fifth over the second.
EffectRecipe GetMoney(int take) {
  const E ring{.attack = 0.001F, .decay = 0.03F, .sustain = 0.8F, .release = 0.1F};
  // There are two variants only: take 0 starts at 1318.5 Hz and any later take at 1396.9 Hz. No
  // noise is used, so takes 1 and 2 come out identical.
  const float first = take == 0 ? 1318.5F : 1396.9F;
  // The jump after 0.06 s lifts 1318.5 Hz to about 1760 Hz, and the ring enters at that same
  // moment, so the two times must move together. Its pitch is computed from the second tone, about
  // 5298 Hz here, and follows whichever variant was chosen.
  return {{{.wave = W::Square,
            .duty = 0.25F,
            .length = 0.27F,
            .hz = first,
            .jumpAfter = 0.06F,
            .jumpRatio = 1.335F,
            .lowPassHz = 8000,
            .highPassHz = 700,
            .envelope = ring},
           Ring(0.06F, first * 1.335F * 3.01F, 0.2F, 0.15F)}};
}

// A ninja grows: a quick glide up into a two-bell ding a fourth apart.
EffectRecipe LevelUp(int) {
  EffectRecipe recipe;
  // The glide aims at 1318.5 Hz and lasts 0.18 s, exactly the pitch and start of the first bell,
  // so the one runs into the other.
  recipe.voices.push_back(
      {.wave = W::Square,
       .duty = 0.25F,
       .length = 0.18F,
       .hz = 440,
       .slideToHz = 1318.5F,
       .lowPassHz = 5000,
       .gain = 0.4F,
       .envelope = {.attack = 0.005F, .decay = 0.1F, .sustain = 0.5F, .release = 0.05F}});
  recipe.voices.push_back(Ring(0.18F, 1318.5F, 0.5F, 0.7F));
  // Each bell has a faint partial at about three times its pitch, 3956 over 1318.5 and 5280 over
  // 1760. It dies sooner than the bell itself, so only the strike is bright.
  recipe.voices.push_back(Ring(0.18F, 3956, 0.2F, 0.2F));
  recipe.voices.push_back(Ring(0.3F, 1760, 0.45F, 0.7F));
  recipe.voices.push_back(Ring(0.3F, 5280, 0.15F, 0.15F));
  recipe.echo = {.delay = 0.1F, .feedback = 0.3F, .repeats = 2};
  return recipe;
}

// A new rank: a run up two octaves of the scale in quick notes, a drum under it and a
// shimmering chord at the top.
EffectRecipe BigLevelUp(int) {
  EffectRecipe recipe;
  const std::array<float, 9> run = {392.0F, 440.0F, 493.9F, 587.3F, 659.3F,
                                    784.0F, 880.0F, 987.8F, 1174.7F};
  // Notes start every 0.045 s but last 0.12 s, so up to three sound at once and the run blurs into
  // a sweep. The ninth starts at 0.36 s, just ahead of the drum at 0.4 s and the chord at 0.42 s.
  for (std::size_t i = 0; i < run.size(); ++i) {
    recipe.voices.push_back(
        {.wave = W::Saw,
         .start = 0.045F * static_cast<float>(i),
         .length = 0.12F,
         .hz = run[i],
         .lowPassHz = 4000,
         .gain = 0.35F,
         .envelope = {.attack = 0.002F, .decay = 0.1F, .sustain = 0, .release = 0.01F}});
  }
  recipe.voices.push_back(
      {.wave = W::Sine,
       .start = 0.4F,
       .length = 0.3F,
       .hz = 150,
       .slideToHz = 60,
       .slideSeconds = 0.1F,
       .noise = 0.2F,
       .lowPassHz = 1200,
       .envelope = {.attack = 0.001F, .decay = 0.28F, .sustain = 0, .release = 0.02F}});
  // The lowest chord note is the run's last pitch, 1174.7 Hz, so the chord grows out of the note
  // the run has just reached.
  for (const float hz : {1174.7F, 1480.0F, 1760.0F}) {
    recipe.voices.push_back(
        {.wave = W::Triangle,
         .start = 0.42F,
         .length = 0.7F,
         .hz = hz,
         .vibratoHz = 6,
         .vibratoDepth = 0.006F,
         .gain = 0.4F,
         .envelope = {.attack = 0.01F, .decay = 0.15F, .sustain = 0.6F, .release = 0.35F}});
  }
  // The shimmer: quiet noise with all below 6000 Hz cut back, entering with the chord and gone 0.1
  // s before it.
  recipe.voices.push_back(
      {.wave = W::Noise,
       .start = 0.42F,
       .length = 0.6F,
       .hz = 40000,
       .highPassHz = 6000,
       .gain = 0.15F,
       .envelope = {.attack = 0.05F, .decay = 0.54F, .sustain = 0, .release = 0.01F},
       .seed = 111});
  recipe.echo = {.delay = 0.12F, .feedback = 0.3F, .repeats = 2};
  return recipe;
}

// A gust rising and dying, a whistle riding it, and the dart cutting through at the end.
EffectRecipe WindBigDart(int) {
  // The gust is two noise voices that cross over. The first peaks at 0.6 s, when the second
  // enters, and its low-pass opens to 2500 Hz, where the second's begins before closing to 300.
  // The dart's noise starts at 1.0 s, while the second gust is dying away. The seeds differ so
  // that overlapping noises are not copies.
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
EffectRecipe AddTime(int) {
  // Both bells carry a partial at 2.76 times their pitch, 3639 over 1318.5 and 4858 over 1760, so
  // they sound like the same bell struck at two pitches.
  return {{Ring(0, 1318.5F, 0.5F, 0.7F), Ring(0, 3639, 0.2F, 0.2F), Ring(0.08F, 1760, 0.55F, 0.7F),
           Ring(0.08F, 4858, 0.2F, 0.2F)},
          {.delay = 0.11F, .feedback = 0.3F, .repeats = 2}};
}

// Evenly spaced ticks that divide the clip exactly, so it loops without a hitch.
EffectRecipe Drawing(int) {
  EffectRecipe recipe;
  constexpr int kTicks = 36;
  for (int i = 0; i < kTicks; ++i) {
    // The ticks are 3 / 36 s apart, about 0.083, and the last starts at 2.917 s. A 37th would fall
    // at 3 s, where the loop begins again, so the even spacing holds only for a clip of three
    // seconds. The product is a float before the division, so nothing is truncated.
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

// A real explosion: a crack, a long falling rumble and a deep punch, darker than any burst.
EffectRecipe BombBoom(int) {
  // All four voices start at once and separate by length: the punchy triangle ends at 0.25 s, the
  // crack at 0.3, the deep sine at 0.5 and the rumble at 0.75. The rumble's pitch and low-pass
  // both fall tenfold, which is what darkens the tail.
  return {{{.wave = W::Noise,
            .length = 0.75F,
            .hz = 2000,
            .slideToHz = 200,
            .lowPassHz = 3000,
            .lowPassToHz = 300,
            .envelope = {.attack = 0.002F, .decay = 0.72F, .sustain = 0, .release = 0.03F},
            .seed = 141},
           {.wave = W::Sine,
            .length = 0.5F,
            .hz = 90,
            .slideToHz = 30,
            .gain = 0.4F,
            .envelope = {.attack = 0.002F, .decay = 0.48F, .sustain = 0, .release = 0.02F}},
           {.wave = W::Triangle,
            .length = 0.25F,
            .hz = 300,
            .slideToHz = 90,
            .gain = 0.5F,
            .envelope = {.attack = 0.001F, .decay = 0.24F, .sustain = 0, .release = 0.01F}},
           {.wave = W::Noise,
            .length = 0.3F,
            .hz = 40000,
            .lowPassHz = 5000,
            .highPassHz = 1200,
            .gain = 1.5F,
            .envelope = {.attack = 0.001F, .decay = 0.29F, .sustain = 0, .release = 0.01F},
            .seed = 142}}};
}

// A plain function pointer, not a std::function, so that the table can be constexpr. Each maker
// must therefore take an int, even one that ignores it.
struct NamedRecipe {
  std::string_view name;
  EffectRecipe (*make)(int take);
};

// Effects are made loud alike over their loudest 50 ms, the span a listener judges a hit by.
constexpr float kLoudnessWindow = 0.05F;
// Passed to NormalizeLoudness along with the wanted level; it lies a little under the full scale
// of 1.
constexpr float kEffectCeiling = 0.95F;

// Names are compared exactly as spelt, capitals included, so respelling one here makes a caller's
// old name find nothing. A new effect needs its maker above and a row here.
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

// Returns one buffer per take, each sampleCount long; a takes value of zero or less still gives
// one. An unknown name gives an empty result and no error, so the caller has to check for that.
std::vector<std::vector<float>> SynthesizeEffect(std::string_view name, std::size_t sampleCount,
                                                 float level, int takes) {
  std::vector<std::vector<float>> made;
  for (const NamedRecipe& named : kRecipes) {
    if (named.name != name) continue;
    for (int take = 0; take < std::max(takes, 1); ++take) {
      const EffectRecipe recipe = named.make(take);
      // Starts as silence, which the voices need because they are mixed in one after another. The
      // clip's length comes from the caller, not from the recipe.
      std::vector<float> samples(sampleCount);
      for (const Voice& voice : recipe.voices) voice.MixInto(samples);
      // Runs after all voices are in, so the echo repeats the whole mix. A recipe without an echo
      // passes three zeros.
      AddEcho(samples, recipe.echo.delay, recipe.echo.feedback, recipe.echo.repeats);
      // Goes before the fades, so that they bring the wave to rest around zero and do not shape a
      // constant offset into a slow bump.
      RemoveDcOffset(samples);
      // The fade-in is far shorter than the fade-out, 1 ms against 30, because a longer one would
      // soften the hard onsets of the hits.
      FadeEdges(samples, 0.001F, 0.03F);
      // The fades move the mean a little; what is left is far below a click.
      RemoveDcOffset(samples);
      // Comes last because the echo, the fades and the offset removal all change how loud the
      // samples are; any of them placed after this would shift the level again.
      NormalizeLoudness(samples, level, kEffectCeiling, kLoudnessWindow, kSoundSampleRate);
      made.push_back(std::move(samples));
    }
    // The first row with the name wins, so a second row under the same name would never be used.
    break;
  }
  return made;
}

}  // namespace game::art
