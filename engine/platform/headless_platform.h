#pragma once

#include <cstdint>

#include "engine/core/engine.h"
#include "engine/platform/platform.h"

namespace engine {

// No window, no input: a drawable of the 1080x1920 reference, all game area, and a clock that
// moves exactly one 1/60 s frame per Present, so that a run depends only on its seed and input.
class HeadlessPlatform : public Platform {
 public:
  static constexpr double kFrameSeconds = Engine::kHeadlessFrame;
  static constexpr glm::ivec2 kReferenceSize{1080, 1920};

  Events PollEvents() override { return {}; }
  void WaitForEvents(double) override {}
  glm::ivec2 drawableSize() const override { return kReferenceSize; }
  glm::ivec2 gameAreaOrigin() const override { return {0, 0}; }
  glm::ivec2 gameAreaSize() const override { return kReferenceSize; }
  double Now() const override;
  void FinishDrawing() override {}
  void Present() override { ++framesPresented_; }
  bool paused() const override { return false; }
  bool vsync() const override { return false; }

 private:
  uint64_t framesPresented_ = 0;
};

}  // namespace engine
