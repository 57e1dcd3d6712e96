#include "engine/audio/mixer.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/audio/audio_clip.h"
#include "engine/core/check.h"

namespace engine {

namespace {
// How far apart two successive pitches of one clip must be, as a share of its spread: a
// listener hears a repeat below a few cents.
constexpr float kDistinctPitchShare = 0.3f;

// The share of the way to its target a smoothed gain moves over `frames`.
float Approach(size_t frames, double seconds, int rate) {
  return static_cast<float>(1 - std::exp(-static_cast<double>(frames) / (seconds * rate)));
}
}  // namespace

Mixer::Mixer(int sampleRate, size_t maxVoices)
    : sampleRate_(sampleRate),
      fadeStep_(static_cast<float>(1 / (kFadeSeconds * std::max(sampleRate, 1)))),
      voices_(maxVoices),
      riderFall_(static_cast<float>(std::exp(-1 / (kRiderRelease * std::max(sampleRate, 1))))) {
  Check(sampleRate > 0, "the mixer needs a positive sample rate");
  Check(maxVoices > 0, "the mixer needs at least one voice");
}

uint64_t Mixer::Play(std::shared_ptr<const AudioClip> clip, float volume, bool loop, AudioBus bus,
                     float pitch) {
  if (!clip) return 0;
  Voice fresh;
  fresh.volume = volume;
  fresh.loop = loop;
  fresh.bus = bus;
  if (clip->sampleRate() > 0) {
    fresh.step = static_cast<double>(clip->sampleRate()) / sampleRate_ * std::max(pitch, 0.01f);
    fresh.length = clip->silent() ? static_cast<double>(clip->length()) * clip->sampleRate()
                                  : static_cast<double>(clip->frames());
  }
  fresh.playing = fresh.length > 0;
  {
    const std::lock_guard lock(mutex_);
    const Variation variation = Vary(clip);
    fresh.take = variation.take;
    fresh.step *= std::exp2(static_cast<double>(variation.semitones) / 12);
    fresh.clip = std::move(clip);
    fresh.id = ++lastId_;
    fresh.stack = StackGain(*fresh.clip);
    // The slot's previous clip leaves with `fresh`, freed after the lock is let go.
    std::swap(FreeOrOldestSlot(), fresh);
    return lastId_;
  }
}

Mixer::Variation Mixer::Vary(const std::shared_ptr<const AudioClip>& clip) {
  const float spread = clip->style().pitchSpread;
  if (clip->takes() <= 1 && spread <= 0) return {};
  LastPlay& last = lastPlays_[clip.get()];
  if (last.clip.lock() != clip) last = {clip, clip->takes(), 2 * spread + 1};
  Variation variation;
  if (clip->takes() > 1) {
    // Any take but the last one.
    const size_t others = last.take < clip->takes() ? clip->takes() - 1 : clip->takes();
    variation.take = static_cast<size_t>(NextRandom() * static_cast<float>(others));
    if (last.take < clip->takes() && variation.take >= last.take) ++variation.take;
  }
  if (spread > 0) {
    variation.semitones = (2 * NextRandom() - 1) * spread;
    // Too near the last: moved off it to the other side of the range's middle.
    if (std::abs(variation.semitones - last.semitones) < kDistinctPitchShare * spread) {
      variation.semitones =
          last.semitones > 0 ? last.semitones - 0.5f * spread : last.semitones + 0.5f * spread;
    }
  }
  last.take = variation.take;
  last.semitones = variation.semitones;
  // Clips come and go rarely; forgetting the ones gone keeps the table small.
  if (lastPlays_.size() > 4 * voices_.size()) {
    std::erase_if(lastPlays_, [](const auto& entry) { return entry.second.clip.expired(); });
  }
  return variation;
}

float Mixer::NextRandom() {
  randomState_ ^= randomState_ << 13;
  randomState_ ^= randomState_ >> 7;
  randomState_ ^= randomState_ << 17;
  return static_cast<float>(randomState_ >> 40) / static_cast<float>(1 << 24);
}

void Mixer::SetVolume(uint64_t voice, float volume) {
  const std::lock_guard lock(mutex_);
  if (Voice* found = Find(voice)) found->volume = volume;
}

void Mixer::Stop(uint64_t voice) {
  const std::lock_guard lock(mutex_);
  // The clip stays in the slot until the fade is over and the main thread reuses the slot.
  if (Voice* found = Find(voice)) found->stopping = true;
}

void Mixer::SetBusVolume(AudioBus bus, float volume) {
  busTargets_[BusIndex(bus)].store(std::max(volume, 0.0f), std::memory_order_relaxed);
}

float Mixer::busVolume(AudioBus bus) const {
  return busTargets_[BusIndex(bus)].load(std::memory_order_relaxed);
}

bool Mixer::IsPlaying(uint64_t voice) const {
  const std::lock_guard lock(mutex_);
  return Find(voice) != nullptr;
}

size_t Mixer::playingVoices() const {
  const std::lock_guard lock(mutex_);
  return std::ranges::count_if(voices_,
                               [](const Voice& voice) { return voice.playing && !voice.stopping; });
}

void Mixer::Mix(float* out, size_t frames) {
  std::fill(out, out + 2 * frames, 0.0f);
  const bool paused = this->paused();
  // Faded out: nothing moves until the pause is let go.
  if ((paused && pauseGain_ <= 0) || frames == 0) return;
  {
    const std::lock_guard lock(mutex_);
    std::array<Ramp, kAudioBusCount> ramps = TakeBusRamps(frames);
    const Ramp duck = TakeDuckRamp(frames);
    Ramp& music = ramps[BusIndex(AudioBus::kMusic)];
    // Close enough to the product of the two ramps over one buffer.
    const float musicEnd = music.At(frames) * duck.At(frames);
    music.start *= duck.start;
    music.step = (musicEnd - music.start) / static_cast<float>(frames);
    for (Voice& voice : voices_) {
      if (voice.playing && !AddVoice(voice, ramps[BusIndex(voice.bus)], out, frames)) {
        voice.playing = false;
      }
    }
  }
  Master(out, frames, paused);
}

void Mixer::Master(float* out, size_t frames, bool paused) {
  const float pauseTarget = paused ? 0.0f : 1.0f;
  for (size_t frame = 0; frame < frames; ++frame) {
    float left = out[2 * frame];
    float right = out[2 * frame + 1];
    const float peak = std::max(std::abs(left), std::abs(right));
    riderLevel_ = std::max(peak, riderLevel_ * riderFall_);
    float gain = riderLevel_ > kRiderCeiling ? kRiderCeiling / riderLevel_ : 1.0f;
    if (pauseGain_ != pauseTarget) {
      pauseGain_ =
          paused ? std::max(0.0f, pauseGain_ - fadeStep_) : std::min(1.0f, pauseGain_ + fadeStep_);
    }
    gain *= pauseGain_;
    out[2 * frame] = Limit(left * gain);
    out[2 * frame + 1] = Limit(right * gain);
  }
}

float Mixer::Limit(float sample) {
  const float magnitude = std::abs(sample);
  if (magnitude <= kKnee) return sample;
  // Slope 1 at the knee, so the bend is smooth; tanh keeps it under kPeak however loud.
  constexpr float kRoom = kPeak - kKnee;
  // A magnitude of 0.891 gives 0.6 + 0.291 * tanh(1), about 0.82.
  const float bent = kKnee + kRoom * std::tanh((magnitude - kKnee) / kRoom);
  return std::copysign(bent, sample);
}

Mixer::Voice* Mixer::Find(uint64_t voice) {
  if (voice == 0) return nullptr;
  for (Voice& candidate : voices_) {
    if (candidate.playing && !candidate.stopping && candidate.id == voice) return &candidate;
  }
  return nullptr;
}

const Mixer::Voice* Mixer::Find(uint64_t voice) const {
  return const_cast<Mixer*>(this)->Find(voice);
}

float Mixer::StackGain(const AudioClip& clip) const {
  float gain = 1;
  for (const Voice& voice : voices_) {
    if (voice.playing && !voice.stopping && voice.clip.get() == &clip &&
        voice.position < kStackSeconds * clip.sampleRate()) {
      gain *= kStackGain;
    }
  }
  return gain;
}

Mixer::Voice& Mixer::FreeOrOldestSlot() {
  auto free = std::ranges::find_if(voices_, [](const Voice& voice) { return !voice.playing; });
  if (free != voices_.end()) return *free;
  // A voice fading out is nearly gone: it goes before any that still sounds in full.
  auto fading = std::ranges::find_if(voices_, [](const Voice& voice) { return voice.stopping; });
  if (fading != voices_.end()) return *fading;
  return *std::ranges::min_element(voices_, {}, &Voice::id);
}

std::array<Mixer::Ramp, kAudioBusCount> Mixer::TakeBusRamps(size_t frames) {
  // Nothing sounded before this buffer on a bus: nothing can click, and the gain jumps, so a
  // bus muted before its first sound never lets any of it through.
  std::array<bool, kAudioBusCount> sounding{};
  for (const Voice& voice : voices_) {
    if (voice.playing && voice.position > 0) sounding[BusIndex(voice.bus)] = true;
  }
  std::array<Ramp, kAudioBusCount> ramps;
  for (size_t bus = 0; bus < kAudioBusCount; ++bus) {
    const float target = busTargets_[bus].load(std::memory_order_relaxed);
    const float start = sounding[bus] ? busGains_[bus] : target;
    // Fading from 1 to 0 over 480 frames steps by -1/480: the last frame is still at 1/480, and
    // the next buffer starts at the target. Mix returns early on zero frames, which keeps this
    // division valid.
    ramps[bus] = {start, (target - start) / static_cast<float>(frames)};
    busGains_[bus] = target;
  }
  return ramps;
}

Mixer::Ramp Mixer::TakeDuckRamp(size_t frames) {
  float target = 1;
  for (const Voice& voice : voices_) {
    if (voice.playing && !voice.stopping && voice.bus == AudioBus::kEffects) {
      target = std::min(target, voice.clip->style().musicDuck);
    }
  }
  const float start = duckGain_;
  const double seconds = target < duckGain_ ? kDuckAttack : kDuckRelease;
  duckGain_ += (target - duckGain_) * Approach(frames, seconds, sampleRate_);
  return {start, (duckGain_ - start) / static_cast<float>(frames)};
}

bool Mixer::AddVoice(Voice& voice, Ramp gain, float* out, size_t frames) const {
  const bool silent = voice.clip->silent() || (gain.start == 0 && gain.step == 0);
  const bool mono = voice.clip->channels() == 1;
  for (size_t frame = 0; frame < frames; ++frame) {
    if (voice.position >= voice.length) {
      if (!voice.loop) return false;
      voice.position = std::fmod(voice.position, voice.length);
    }
    if (voice.stopping) {
      voice.fade -= fadeStep_;
      if (voice.fade <= 0) return false;
    }
    if (!silent) {
      const float level = gain.At(frame) * voice.stack * voice.volume * voice.fade;
      const float left = SampleAt(voice, voice.position, 0);
      out[2 * frame] += level * left;
      out[2 * frame + 1] += level * (mono ? left : SampleAt(voice, voice.position, 1));
    }
    voice.position += voice.step;
  }
  return voice.loop || voice.position < voice.length;
}

float Mixer::SampleAt(const Voice& voice, double position, int channel) {
  const AudioClip& clip = *voice.clip;
  const int from = std::min(channel, clip.channels() - 1);
  const auto index = static_cast<size_t>(position);
  const auto fraction = static_cast<float>(position - static_cast<double>(index));
  const float here = clip.Sample(voice.take, index, from);
  // A looping clip leans into its own start at the seam; a one-shot fades to silence.
  float next = 0;
  if (index + 1 < clip.frames()) {
    next = clip.Sample(voice.take, index + 1, from);
  } else if (voice.loop) {
    next = clip.Sample(voice.take, 0, from);
  }
  return here + (next - here) * fraction;
}

}  // namespace engine
