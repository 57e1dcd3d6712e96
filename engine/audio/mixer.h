#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/audio/audio_bus.h"

namespace engine {

class AudioClip;

// Mixes the playing voices into interleaved stereo at the output's rate. Play, SetVolume and
// Stop come from the main thread, Mix from the audio thread: one mutex, held for a call or one
// buffer's mix (a few microseconds), guards the voices. Mix neither allocates nor frees: the
// voice slots are made up front, and a finished voice keeps its clip until the main thread
// reuses or stops the slot, so the last reference to a clip never drops on the audio thread.
class Mixer {
 public:
  static constexpr size_t kDefaultVoices = 32;
  // -1 dBFS: the mix never peaks above it.
  static constexpr float kPeak = 0.891f;
  // Below this the mix passes untouched; above it a tanh knee bends it towards kPeak.
  static constexpr float kKnee = 0.6f;
  // Where the level rider starts to turn the whole mix down (about -2.5 dBFS): it takes loud
  // moments down at once and lets them back up over kRiderRelease, so a busy battle keeps its
  // punch without the knee's warmth, and the true peak stays under -1 dBTP.
  static constexpr float kRiderCeiling = 0.75f;
  static constexpr double kRiderRelease = 0.15;
  // Copies of one clip started together add up sample for sample: seven monsters bursting at
  // once would be seven times as loud, a wall of noise that buries everything else. A copy
  // started while an earlier one is still in its first kStackSeconds plays at kStackGain of
  // the copy before it, so however many there are they sound as one hit, at most 6 dB louder.
  static constexpr double kStackSeconds = 0.05;
  static constexpr float kStackGain = 0.5f;
  // A stopped voice, and the whole mix on pause, fade over this long instead of cutting.
  static constexpr double kFadeSeconds = 0.005;
  // How fast the music ducks under a clip that asks it to, and comes back once it ends.
  static constexpr double kDuckAttack = 0.06;
  static constexpr double kDuckRelease = 0.5;

  explicit Mixer(int sampleRate, size_t maxVoices = kDefaultVoices);

  // Starts the clip from its beginning at `pitch` times its speed (and the clip's own spread);
  // returns its voice id, or 0 for a null clip. With every slot busy the oldest voice is
  // stolen: the newest sound is the one the player just caused. A copy of a clip that has just
  // started plays quieter (kStackGain).
  uint64_t Play(std::shared_ptr<const AudioClip> clip, float volume, bool loop,
                AudioBus bus = AudioBus::kEffects, float pitch = 1);
  // Both do nothing for a voice that has ended or was never given. A stopped voice fades out
  // over kFadeSeconds.
  void SetVolume(uint64_t voice, float volume);
  void Stop(uint64_t voice);
  bool IsPlaying(uint64_t voice) const;
  size_t playingVoices() const;

  // Takes effect over the next buffer, a ramp rather than a step, so that muting never clicks;
  // at once on a bus with nothing sounding yet.
  void SetBusVolume(AudioBus bus, float volume);
  float busVolume(AudioBus bus) const;

  // A paused mixer fades out over kFadeSeconds, then writes silence and keeps every voice
  // where it was; it fades back in when let go.
  void Pause(bool paused) { paused_.store(paused, std::memory_order_relaxed); }
  bool paused() const { return paused_.load(std::memory_order_relaxed); }

  // Writes `frames` stereo frames (2 * frames floats) to `out`.
  void Mix(float* out, size_t frames);
  int sampleRate() const { return sampleRate_; }

  // The soft limiter, per sample: identity up to kKnee, then a tanh curve that stays below
  // kPeak. The rider before it keeps most mixes under the knee.
  static float Limit(float sample);

 private:
  struct Voice {
    std::shared_ptr<const AudioClip> clip;
    uint64_t id = 0;
    float volume = 0;
    // Its share as one of a stack of copies started together; kept apart from the volume,
    // which the source may change later.
    float stack = 1;
    bool loop = false;
    bool playing = false;
    // Stopped and fading: still sounding, no longer the caller's.
    bool stopping = false;
    float fade = 1;
    AudioBus bus = AudioBus::kEffects;
    size_t take = 0;
    // Position and step in clip frames; a silent clip counts frames it does not have.
    double position = 0;
    double step = 1;
    double length = 0;
  };
  // The take and pitch a clip last played with, so the next play differs.
  struct LastPlay {
    std::weak_ptr<const AudioClip> clip;
    size_t take = 0;
    float semitones = 0;
  };
  struct Variation {
    size_t take = 0;
    float semitones = 0;
  };
  // A gain across one buffer: from `start`, `step` more each frame.
  struct Ramp {
    float start = 1;
    float step = 0;
    float At(size_t frame) const { return start + step * static_cast<float>(frame); }
  };

  Voice* Find(uint64_t voice);
  const Voice* Find(uint64_t voice) const;
  Voice& FreeOrOldestSlot();
  // kStackGain to the power of the copies of `clip` still in their first kStackSeconds.
  float StackGain(const AudioClip& clip) const;
  Variation Vary(const std::shared_ptr<const AudioClip>& clip);
  float NextRandom();  // in [0, 1)

  std::array<Ramp, kAudioBusCount> TakeBusRamps(size_t frames);
  Ramp TakeDuckRamp(size_t frames);
  // Adds the voice to `out`; returns false when it has ended.
  bool AddVoice(Voice& voice, Ramp gain, float* out, size_t frames) const;
  static float SampleAt(const Voice& voice, double position, int channel);
  // The rider, the knee and the pause fade over the summed buffer.
  void Master(float* out, size_t frames, bool paused);

  const int sampleRate_;
  const float fadeStep_;
  mutable std::mutex mutex_;
  std::vector<Voice> voices_;
  uint64_t lastId_ = 0;
  std::map<const AudioClip*, LastPlay> lastPlays_;
  // The audio side's own draws: the game's random source never hears of them.
  uint64_t randomState_ = 0x9E3779B97F4A7C15ull;
  std::atomic<bool> paused_{false};
  // Asked for by the main thread; reached by the audio thread, which alone owns the rest.
  std::array<std::atomic<float>, kAudioBusCount> busTargets_{1.0f, 1.0f};
  std::array<float, kAudioBusCount> busGains_{1.0f, 1.0f};
  float duckGain_ = 1;
  float pauseGain_ = 1;
  float riderLevel_ = 0;
  const float riderFall_;
};

}  // namespace engine
