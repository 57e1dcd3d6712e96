/*
 * Parses text patterns into notes and renders them into one seamless stereo loop. AddPattern and
 * Play only collect notes; Render then runs StartRender, MixNotes and FinishRender in that order.
 * The three share a Mixdown, which holds the left and right buffers and a cache of rendered notes,
 * so mixing can also be done a few notes at a time. Buffers run past the loop's end so that late
 * notes can ring, and that tail is folded back onto the start before the final shaping.
 */
#include "game/art/sound/sequencer.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <optional>
#include <stdexcept>
#include <string>

#include "game/art/sound/sound_shaping.h"

namespace game::art {

namespace {

// Long enough for the longest ringing note to finish over the loop's start.
constexpr float kTailSeconds = 1.5F;
// Takes kept of each noisy note.
constexpr int kNoisyTakes = 4;
// The loudest a tune's sample may be, whatever its loudness asks.
constexpr float kMusicCeiling = 0.95F;
// The level at which limiting starts to bend a sample; quieter ones are left as they are.
constexpr float kMusicKnee = 0.6F;

std::vector<std::string_view> Tokens(std::string_view pattern) {
  std::vector<std::string_view> tokens;
  std::size_t at = 0;
  while (at < pattern.size()) {
    if (pattern[at] == ' ') {
      ++at;
      continue;
    }
    const std::size_t end = std::min(pattern.find(' ', at), pattern.size());
    tokens.push_back(pattern.substr(at, end - at));
    at = end;
  }
  return tokens;
}

}  // namespace

// Returns -1 for anything unreadable, which no valid name can yield, as the lowest, Cb0, is 11. A4
// gives (4 + 1) * 12 + 9 = 69, and Bb3 gives 4 * 12 + 10 = 58.
int MidiNoteOf(std::string_view name) {
  static constexpr int kSemitoneOfLetter[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  if (name.size() < 2 || name[0] < 'A' || name[0] > 'G') return -1;
  int semitone = kSemitoneOfLetter[name[0] - 'A'];
  std::size_t at = 1;
  if (name[at] == '#' || name[at] == 'b') {
    semitone += name[at] == '#' ? 1 : -1;
    ++at;
  }
  // Exactly one octave digit must remain. The size test comes first, so "C#" is refused before a
  // character past its end is read.
  if (at + 1 != name.size() || !std::isdigit(static_cast<unsigned char>(name[at]))) return -1;
  return (name[at] - '0' + 1) * 12 + semitone;
}

float FrequencyOf(int midiNote) {
  return 440.0F * std::exp2(static_cast<float>(midiNote - 69) / 12.0F);
}

Sequencer::Sequencer(float beatsPerMinute, int bars)
    : secondsPerStep_(60.0F / (beatsPerMinute * kStepsPerBeat)),
      bars_(bars),
      loopSamples_(LoopSampleCount(beatsPerMinute, bars)) {}

std::size_t Sequencer::LoopSampleCount(float beatsPerMinute, int bars) {
  if (beatsPerMinute <= 0 || bars <= 0) return 0;
  // Rounded once for the whole loop. With four beats to a bar, 28 bars at 96 beats a minute last
  // 70 seconds.
  const double seconds = 60.0 * bars * kBeatsPerBar / beatsPerMinute;
  return static_cast<std::size_t>(std::llround(seconds * kMusicSampleRate));
}

void Sequencer::Play(Instrument instrument, int step, int lengthSteps, int midiNote,
                     float velocity) {
  notes_.push_back({instrument, step, lengthSteps, midiNote, velocity});
}

void Sequencer::AddPattern(Instrument instrument, int firstBar, std::string_view pattern,
                           float velocity, int defaultMidiNote) {
  int step = firstBar * kStepsPerBar;
  // An index, not a pointer: adding notes may move them.
  std::optional<std::size_t> held;
  for (const std::string_view token : Tokens(pattern)) {
    if (token == "-") {
      // A dash after a rest, or at the start of a pattern, holds nothing and simply passes a step.
      // Holds do not carry over from the previous bar.
      if (held) ++notes_[*held].lengthSteps;
    } else if (token == ".") {
      held.reset();
    } else {
      const int midi = token == "x" ? defaultMidiNote : MidiNoteOf(token);
      if (midi < 0) {
        throw std::invalid_argument("the music pattern \"" + std::string(pattern) +
                                    "\" has an unreadable note \"" + std::string(token) + "\"");
      }
      Play(instrument, step, 1, midi, velocity);
      held = notes_.size() - 1;
    }
    ++step;
  }
}

std::vector<float> Sequencer::Render(float level) const {
  Mixdown mixdown = StartRender();
  MixNotes(mixdown, 0, notes_.size());
  return FinishRender(mixdown, level);
}

Sequencer::Mixdown Sequencer::StartRender() const {
  const std::size_t size = loopSamples_ + static_cast<std::size_t>(kTailSeconds * kMusicSampleRate);
  return {std::vector<float>(size), std::vector<float>(size), {}};
}

// Velocity is left out of the key: notes are rendered at velocity 1 and scaled while mixing, so
// loud and soft strokes share one rendering.
const std::vector<float>& Sequencer::Rendered(Mixdown& mixdown, const Note& note, int take) const {
  const auto key = std::make_tuple(note.instrument, note.midiNote, note.lengthSteps, take);
  auto found = mixdown.rendered.find(key);
  if (found != mixdown.rendered.end()) return found->second;
  // Adding one keeps take 0 from producing a zero seed; the unsigned product may wrap harmlessly.
  const auto seed = static_cast<uint32_t>(take + 1) * 2654435761U;
  Voice voice = VoiceFor(note.instrument, FrequencyOf(note.midiNote),
                         static_cast<float>(note.lengthSteps) * secondsPerStep_, 1, seed);
  std::vector<float> samples(static_cast<std::size_t>(std::ceil(voice.length * kMusicSampleRate)));
  voice.MixInto(samples, kMusicSampleRate);
  return mixdown.rendered.emplace(key, std::move(samples)).first->second;
}

// Returns the index to pass as `first` next time; mixing is complete once it reaches the number of
// notes.
std::size_t Sequencer::MixNotes(Mixdown& mixdown, std::size_t first, std::size_t count) const {
  const int loopSteps = bars_ * kStepsPerBar;
  // Capping `count` first keeps the sum from overflowing when a caller passes a huge count.
  const std::size_t end = std::min(notes_.size(), first + std::min(count, notes_.size()));
  for (std::size_t at = first; at < end; ++at) {
    const Note& note = notes_[at];
    // Noisy notes keep a few takes, so a drum roll is not one hit copied.
    const int take = IsNoisy(note.instrument) ? static_cast<int>(at % kNoisyTakes) : 0;
    const std::vector<float>& samples = Rendered(mixdown, note, take);
    const float pan = PanOf(note.instrument);
    // An equal-power law: a sound keeps its loudness wherever it sits.
    const float angle = (pan + 1) * std::numbers::pi_v<float> / 4;
    // The root of two brings a centred sound back to full gain: at pan 0 both sides get 0.707 *
    // 1.414 = 1.
    const float left = note.velocity * std::cos(angle) * std::numbers::sqrt2_v<float>;
    const float right = note.velocity * std::sin(angle) * std::numbers::sqrt2_v<float>;
    // Computed from the step number each time, so rounding errors do not add up along the tune.
    const auto start = static_cast<std::size_t>(
        std::llround((note.step % loopSteps) * secondsPerStep_ * kMusicSampleRate));
    // A note that would ring past the end of the tail is cut there.
    const std::size_t length = std::min(samples.size(), mixdown.left.size() - start);
    for (std::size_t i = 0; i < length; ++i) {
      mixdown.left[start + i] += left * samples[i];
      mixdown.right[start + i] += right * samples[i];
    }
  }
  return std::max(first, end);
}

std::vector<float> Sequencer::FinishRender(Mixdown& mixdown, float level) const {
  mixdown.rendered.clear();
  WrapTail(mixdown.left, loopSamples_);
  WrapTail(mixdown.right, loopSamples_);
  AddRoom(mixdown.left, mixdown.right, kMusicSampleRate);
  RemoveDcOffset(mixdown.left);
  RemoveDcOffset(mixdown.right);
  std::vector<float> stereo(2 * loopSamples_);
  for (std::size_t i = 0; i < loopSamples_; ++i) {
    stereo[2 * i] = mixdown.left[i];
    stereo[2 * i + 1] = mixdown.right[i];
  }
  // Frees the channel buffers before shaping, so a mixdown can be finished only once.
  mixdown = {};
  // Made loud first, then the few strokes past the knee bent under the ceiling.
  NormalizeLoudness(stereo, level, 2 * kMusicCeiling);
  // Has to follow the loudness step, whose gain could otherwise lift samples back over the
  // ceiling.
  SoftLimit(stereo, kMusicKnee, kMusicCeiling);
  return stereo;
}

}  // namespace game::art
