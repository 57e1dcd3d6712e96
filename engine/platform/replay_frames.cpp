/*
 * Hands out recorded frame timings through a cursor that only moves forward, skipping stale
 * entries; a frame without an entry gets the fixed headless step.
 */
#include "engine/platform/replay_frames.h"

#include "engine/core/engine.h"

namespace engine {

double ReplayFrames::Next(Engine& engine) {
  const uint64_t frame = engine.clock().frameCount();
  while (next_ < frames_.size() && frames_[next_].frame < frame) ++next_;
  if (next_ >= frames_.size() || frames_[next_].frame != frame) return Engine::kHeadlessFrame;
  const FrameTiming& timing = frames_[next_++];
  if (timing.screen) engine.SetScreenSize(*timing.screen);
  return timing.seconds;
}

}  // namespace engine
