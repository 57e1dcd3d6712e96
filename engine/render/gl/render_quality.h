#pragma once

namespace engine {

// What each quality level (Engine::qualityLevel(), 0..5) costs the 3D view. Pixels filled set
// the frame time on a software rasteriser, so the low levels draw the 3D view at a fraction of
// the game area and scale it up; level 3 (the game's choice) draws it straight into the window
// at full size with no extra target; 4 and 5 add 4x multisampling for smooth silhouettes. The
// UI is always drawn at full resolution: text must stay sharp.
struct RenderQuality {
  float scale = 1;
  int samples = 0;

  bool offscreen() const { return scale < 1 || samples > 1; }

  static RenderQuality ForLevel(int level) {
    switch (level) {
      case 0:
        return {0.5f, 0};
      case 1:
        return {0.67f, 0};
      case 2:
        return {0.8f, 0};
      case 3:
        return {1, 0};
      default:
        return level < 0 ? RenderQuality{0.5f, 0} : RenderQuality{1, 4};
    }
  }
};

}  // namespace engine
