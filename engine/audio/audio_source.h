#pragma once

#include <memory>

#include "engine/audio/audio_clip.h"
#include "engine/scene/component.h"

namespace engine {

// Plays one clip at a time. Whether it is playing follows the clip's length in real time,
// with or without a sound device, so headless runs decide as the desktop game does.
class AudioSource : public Component {
 public:
  std::shared_ptr<const AudioClip> clip;
  float volume = 1;
  bool loop = false;

  void Play();
  void Stop();
  bool isPlaying() const;
  // Seconds into the clip, or 0 when stopped.
  float time() const;

  void OnDisable() override;

 private:
  double startedAt_ = 0;
  bool playing_ = false;
  uint64_t voice_ = 0;
};

}  // namespace engine
