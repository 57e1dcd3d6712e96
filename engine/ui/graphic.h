#pragma once

#include <glm/vec4.hpp>

#include "engine/scene/component.h"

namespace engine {

using Color = glm::vec4;

// Something a canvas draws: it has a colour and may take pointer input.
class Graphic : public Component {
 public:
  Color color{1, 1, 1, 1};
  // Takes part in the event system's ray cast.
  bool raycastTarget = true;
};

}  // namespace engine
