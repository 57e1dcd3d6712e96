#pragma once

#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

#include <glm/vec2.hpp>

namespace engine {

class BakedArt;
class Canvas;
class Graphic;
class Image;

// Finds what an opaque page hides, so it is not drawn at all: on a software rasteriser every
// filled pixel costs, and a full-screen page over the battle would otherwise pay twice.
// A canvas covers the game area when it holds an image that is fully opaque (alpha 1, no canvas
// group fading it, no fill cutting it, no mask clipping it, no turn) over the whole canvas
// rectangle, with a plain colour or a picture whose pixels are all opaque.
class ScreenCover {
 public:
  explicit ScreenCover(const BakedArt& art) : art_(art) {}

  struct Result {
    // Index (in the canvases given, bottom first) of the lowest canvas still to draw.
    size_t firstDrawn = 0;
    // True when the 3D view lies under a covering canvas.
    bool sceneHidden = false;
  };
  Result Find(const std::vector<Canvas*>& screenCanvases, glm::vec2 screenSize);

 private:
  bool Covers(const Canvas& canvas, glm::vec2 screenSize);
  bool CoversAll(const Image& image, const Canvas& canvas, glm::vec2 screenSize);
  bool PictureOpaque(const std::string& name);

  const BakedArt& art_;
  std::unordered_map<std::string, bool> opaquePictures_;
  // The graphics of the canvas being looked at, in a list kept across frames.
  std::vector<Graphic*> graphics_;
};

}  // namespace engine
