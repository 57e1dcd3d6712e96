#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>

namespace engine {

class Engine;

// What the last frame cost to draw, for the debug overlay and the benchmarks.
struct RenderStats {
  int drawCalls = 0;
  int triangles = 0;
  // How many parts the frame's drawing was handed to the rasteriser in before its end.
  int handovers = 0;
  double cpuMilliseconds = 0;
};

// An RGBA picture read back from the window, rows from the top.
struct Screenshot {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;
};

// Draws the engine's scene. It only reads the scene: drawing changes no state the game sees.
class Renderer {
 public:
  virtual ~Renderer() = default;
  // Draws the scene into the game's area of the window (`viewportOrigin`, `viewportSize` in
  // drawable pixels from the bottom left) of a drawable `drawableSize` big; an area narrower
  // than the drawable has the field's view drawn on across the drawable's width beside it.
  virtual void Render(Engine& engine, glm::ivec2 drawableSize, glm::ivec2 viewportOrigin,
                      glm::ivec2 viewportSize) = 0;
  virtual RenderStats stats() const = 0;
  // The whole drawable as it was last drawn.
  virtual Screenshot ReadPixels() const = 0;
  // The debug overlay (frame time, draw calls, triangles), toggled by the player.
  virtual void SetOverlay(bool shown, double frameMilliseconds) = 0;
};

}  // namespace engine
