#pragma once

#include "engine/scene/component.h"

namespace engine {

// Clips the widgets below it to the shape of the Graphic on its own object (the picture's
// opaque pixels, or its rectangle for a picture without any). The masking graphic itself is
// drawn only when `showMaskGraphic` is on. Without an enabled Graphic it clips nothing.
class Mask : public Component {
 public:
  bool showMaskGraphic = false;
};

}  // namespace engine
