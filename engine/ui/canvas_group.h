#pragma once

#include "engine/scene/component.h"

namespace engine {

// Fades and blocks input for a whole subtree of widgets.
class CanvasGroup : public Component {
 public:
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
};

}  // namespace engine
