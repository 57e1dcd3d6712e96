#pragma once

#include "engine/scene/component.h"

namespace engine {

class GameObject;

// Fades and blocks input for a whole subtree of widgets. Only enabled groups count; groups
// nest, so alpha multiplies and any group that refuses wins.
class CanvasGroup : public Component {
 public:
  float alpha = 1;
  // False: buttons inside ignore clicks.
  bool interactable = true;
  // False: the subtree is invisible to the ray cast, so pointers reach what lies below it.
  bool blocksRaycasts = true;

  // The product of the alphas of the groups on the object and above it.
  static float EffectiveAlpha(const GameObject& object);
  static bool AllowsInteraction(const GameObject& object);
  static bool AllowsRaycasts(const GameObject& object);
};

}  // namespace engine
