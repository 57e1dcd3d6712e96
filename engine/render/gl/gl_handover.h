#pragma once

namespace engine {

// Hands what the passes have recorded to the rasteriser in parts rather than all at the frame's
// end. A software rasteriser shades only what it has been handed, on its own threads, while the
// main thread records the rest: handed over every few draws, the two overlap for most of the
// frame instead of taking turns. A GPU takes the parts as hints, and few enough cost it nothing.
class GlHandover {
 public:
  // Few enough parts that each is worth the rasteriser's start; enough that it starts early.
  static constexpr int kDrawsPerPart = 20;

  void StartFrame();
  // After every draw call.
  void Drew();
  // At the end of a pass: what it recorded goes now.
  void EndPass();
  // How many parts this frame has been handed over in so far.
  int parts() const { return parts_; }

 private:
  void HandOver();

  int drawsWaiting_ = 0;
  int parts_ = 0;
};

}  // namespace engine
