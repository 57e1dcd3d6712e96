/*
 * Play() hands the clip to the engine's audio device and notes the unscaled clock time; from then
 * on the clock, not the device, decides whether the clip still sounds. The voice id only serves to
 * pass on volume changes and stops.
 */
#include "engine/audio/audio_source.h"

#include <cmath>

#include "engine/audio/audio_device.h"
#include "engine/core/debug_log.h"
#include "engine/core/engine.h"
#include "engine/scene/game_object.h"

namespace engine {
namespace {
// Frames that add up to the clip's length end it, despite rounding in the sum.
constexpr double kTimeSlack = 1e-6;
}  // namespace

void AudioSource::Play() {
  if (!clip) {
    DebugLog::Log("the audio source on " + gameObject().name() + " has no clip to play");
    return;
  }
  if (!isActiveAndEnabled()) {
    DebugLog::Log("the audio source on " + gameObject().name() + " is inactive and cannot play " +
                  clip->name());
    return;
  }
  // Must come before voice_ is overwritten, or a looping sound could no longer be stopped.
  Stop();
  playingClip_ = clip;
  startedAt_ = engine().clock().unscaledTime();
  playing_ = true;
  voice_ = engine().audio().Play(playingClip_, volume, loop, bus, pitch);
  looping_ = loop;
  sentVolume_ = volume;
}

void AudioSource::Stop() {
  // playing_ stays true after a clip runs out, so this still releases playingClip_ then.
  if (!playing_) return;
  engine().audio().Stop(voice_);
  playing_ = false;
  voice_ = 0;
  playingClip_.reset();
}

void AudioSource::SetVolume(float newVolume) {
  volume = newVolume;
  if (!isPlaying() || sentVolume_ == volume) return;
  engine().audio().SetVolume(voice_, volume);
  sentVolume_ = volume;
}

double AudioSource::Elapsed() const {
  return engine().clock().unscaledTime() - startedAt_;
}

bool AudioSource::isPlaying() const {
  if (!playing_) return false;
  // A 0.5 s clip counts as ended at 0.4999995 s.
  return looping_ || Elapsed() + kTimeSlack < playingClip_->length();
}

float AudioSource::time() const {
  if (!isPlaying()) return 0;
  const double elapsed = Elapsed();
  const double length = playingClip_->length();
  // The length check keeps fmod from returning NaN for an empty loop.
  return static_cast<float>(looping_ && length > 0 ? std::fmod(elapsed, length) : elapsed);
}

void AudioSource::OnDisable() {
  Stop();
}

}  // namespace engine
