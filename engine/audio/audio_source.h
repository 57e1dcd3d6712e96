#pragma once

#include <memory>

#include "engine/audio/audio_bus.h"
#include "engine/audio/audio_clip.h"
#include "engine/scene/component.h"

namespace engine {

// Plays one clip at a time. Whether it is playing follows the clip's length in real time,
// with or without a sound device, so headless runs decide as the desktop game does.
// The clip, its volume and the loop flag are taken when Play starts the sound; change the
// volume of a sounding clip with SetVolume.
class AudioSource : public Component {
 public:
  std::shared_ptr<const AudioClip> clip;
  float volume = 1;
  bool loop = false;
  AudioBus bus = AudioBus::kEffects;
  // A speed ratio taken when Play starts the sound: below 1 lower and heavier. How long the
  // source counts as playing follows the clip's length alone, whatever the pitch.
  float pitch = 1;

  // Starts the clip from its beginning, restarting it if it plays. Without a clip, or on an
  // inactive object, it only logs.
  void Play();
  void Stop();
  // Sets `volume` and passes it on to the sound that is playing.
  void SetVolume(float newVolume);
  bool isPlaying() const;
  // Seconds into the clip, or 0 when stopped.
  float time() const;

  void OnDisable() override;

 private:
  double Elapsed() const;

  std::shared_ptr<const AudioClip> playingClip_;
  double startedAt_ = 0;
  bool playing_ = false;
  bool looping_ = false;
  float sentVolume_ = 1;
  uint64_t voice_ = 0;
};

}  // namespace engine
