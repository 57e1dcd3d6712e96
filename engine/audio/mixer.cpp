/*
 * Keeps a fixed set of voice slots and sums the playing ones into stereo buffers. Play fills a
 * slot and returns the id that later calls use; Mix advances each playing voice through AddVoice
 * and SampleAt and clears its playing flag at the end. The mutex guards the slots, while pause and
 * bus volumes travel through atomics, so setting them never waits for a mix.
 */
#include "engine/audio/mixer.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/audio/audio_clip.h"
#include "engine/core/check.h"

namespace engine {

Mixer::Mixer(int sampleRate, size_t maxVoices) : sampleRate_(sampleRate), voices_(maxVoices) {
  Check(sampleRate > 0, "the mixer needs a positive sample rate");
  Check(maxVoices > 0, "the mixer needs at least one voice");
}

uint64_t Mixer::Play(std::shared_ptr<const AudioClip> clip, float volume, bool loop, AudioBus bus) {
  if (!clip) return 0;
  Voice fresh;
  fresh.volume = volume;
  fresh.loop = loop;
  fresh.bus = bus;
  if (clip->sampleRate() > 0) {
    // A 22050 Hz clip on a 44100 Hz output steps 0.5, so each of its samples spans two frames and
    // the pitch holds.
    fresh.step = static_cast<double>(clip->sampleRate()) / sampleRate_;
    // A clip without samples takes its length from its duration, so it still holds a slot and ends
    // on time: 0.5 s at 44100 Hz counts 22050.
    fresh.length = clip->samples().empty()
                       ? static_cast<double>(clip->length()) * clip->sampleRate()
                       : static_cast<double>(clip->samples().size());
  }
  fresh.playing = fresh.length > 0;
  fresh.clip = std::move(clip);
  {
    const std::lock_guard lock(mutex_);
    fresh.id = ++lastId_;
    // Worked out before the new voice enters a slot, so it does not count itself: three copies
    // started together get 1, 0.5 and 0.25.
    fresh.stack = StackGain(*fresh.clip);
    // The slot's previous clip leaves with `fresh`, freed after the lock is let go.
    std::swap(FreeOrOldestSlot(), fresh);
    return lastId_;
  }
}

void Mixer::SetVolume(uint64_t voice, float volume) {
  const std::lock_guard lock(mutex_);
  if (Voice* found = Find(voice)) found->volume = volume;
}

void Mixer::Stop(uint64_t voice) {
  // Declared before the lock, so it is destroyed after the unlock, and freeing a last reference
  // does not hold up Mix.
  std::shared_ptr<const AudioClip> released;
  const std::lock_guard lock(mutex_);
  if (Voice* found = Find(voice)) {
    found->playing = false;
    released = std::move(found->clip);
  }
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
  return std::ranges::count_if(voices_, [](const Voice& voice) { return voice.playing; });
}

void Mixer::Mix(float* out, size_t frames) {
  std::fill(out, out + 2 * frames, 0.0f);
  if (paused() || frames == 0) return;
  {
    const std::lock_guard lock(mutex_);
    const std::array<Ramp, kAudioBusCount> ramps = TakeBusRamps(frames);
    for (Voice& voice : voices_) {
      if (voice.playing && !AddVoice(voice, ramps[BusIndex(voice.bus)], out, frames)) {
        voice.playing = false;
      }
    }
  }
  for (size_t frame = 0; frame < frames; ++frame) {
    const float sample = Limit(out[2 * frame]);
    out[2 * frame] = sample;
    out[2 * frame + 1] = sample;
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
    // An ended voice keeps its id in the slot, so the id alone would match a dead voice.
    if (candidate.playing && candidate.id == voice) return &candidate;
  }
  return nullptr;
}

const Mixer::Voice* Mixer::Find(uint64_t voice) const {
  return const_cast<Mixer*>(this)->Find(voice);
}

float Mixer::StackGain(const AudioClip& clip) const {
  float gain = 1;
  for (const Voice& voice : voices_) {
    if (voice.playing && voice.clip.get() == &clip &&
        voice.position < kStackSeconds * clip.sampleRate()) {
      gain *= kStackGain;
    }
  }
  return gain;
}

Mixer::Voice& Mixer::FreeOrOldestSlot() {
  auto free = std::ranges::find_if(voices_, [](const Voice& voice) { return !voice.playing; });
  if (free != voices_.end()) return *free;
  // Ids grow with each Play, so the lowest belongs to the voice started first.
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

bool Mixer::AddVoice(Voice& voice, Ramp gain, float* out, size_t frames) {
  // A silent voice still moves its position, so it ends on time and is in the right place when the
  // bus comes back.
  const bool silent = voice.clip->samples().empty() || (gain.start == 0 && gain.step == 0);
  for (size_t frame = 0; frame < frames; ++frame) {
    if (voice.position >= voice.length) {
      if (!voice.loop) return false;
      // fmod keeps the overshoot: position 100.5 in a clip of 100 samples resumes at 0.5, so the
      // loop does not drift.
      voice.position = std::fmod(voice.position, voice.length);
    }
    if (!silent) {
      const float busGain = gain.start + gain.step * static_cast<float>(frame);
      out[2 * frame] += busGain * voice.stack * voice.volume * SampleAt(voice, voice.position);
    }
    voice.position += voice.step;
  }
  return voice.loop || voice.position < voice.length;
}

// Interpolates linearly: position 2.25 gives three quarters of sample 2 and a quarter of sample 3.
// The position must lie below the sample count, which AddVoice ensures before calling.
float Mixer::SampleAt(const Voice& voice, double position) {
  const std::vector<float>& samples = voice.clip->samples();
  const auto index = static_cast<size_t>(position);
  const auto fraction = static_cast<float>(position - static_cast<double>(index));
  const float here = samples[index];
  // A looping clip leans into its own start at the seam; a one-shot fades to silence.
  float next = 0;
  if (index + 1 < samples.size()) {
    next = samples[index + 1];
  } else if (voice.loop) {
    next = samples.front();
  }
  return here + (next - here) * fraction;
}

}  // namespace engine
