#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/platform/input_record.h"

namespace engine {

class Engine;

// A recorded session's frames given back in turn: each one's real time and, where it changed,
// the screen's size, so that a session played in a window replays as it was played. A record
// made headless times none: its frames are 1/60 s at the reference size.
class ReplayFrames {
 public:
  explicit ReplayFrames(std::vector<FrameTiming> frames) : frames_(std::move(frames)) {}

  // The real seconds of the engine's next frame, its screen's size set first when the record
  // changed it there.
  double Next(Engine& engine);

 private:
  std::vector<FrameTiming> frames_;
  size_t next_ = 0;
};

}  // namespace engine
