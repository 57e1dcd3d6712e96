#pragma once

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace game {

// The widgets the dart and ninja pages share, set by the scene builder: the current level
// beside the next, the progress, the price and the purchase buttons.
class LevelUpPageView : public engine::Component {
 public:
  template <class T>
  using Ref = engine::Ref<T>;

  // Children "icon" (image), "level" and "attack" (texts).
  Ref<engine::Transform> currentGroup;
  Ref<engine::Transform> nextGroup;
  Ref<engine::Image> slider;
  Ref<engine::Text> progress;
  Ref<engine::Text> costText;
  Ref<engine::Button> levelUpButton;
  Ref<engine::Button> videroButton;
  Ref<engine::Button> closeBtn;
};

}  // namespace game
