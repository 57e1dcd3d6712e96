#pragma once

namespace engine {

// Padding inside a layout group, in canvas units.
struct RectOffset {
  float left = 0;
  float right = 0;
  float top = 0;
  float bottom = 0;

  friend bool operator==(const RectOffset&, const RectOffset&) = default;
};

}  // namespace engine
