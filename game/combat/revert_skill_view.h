#pragma once

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace game {

// The skill reroll page's widgets, set by the scene builder.
class RevertSkillView : public engine::Component {
 public:
  template <class T>
  using Ref = engine::Ref<T>;

  // The skill card, with children "icon" (image), "levelImg" (image), "name" (text) and "des"
  // (text).
  Ref<engine::Transform> skillGroupRoot;
  Ref<engine::Button> changeBtn;
  Ref<engine::Button> videoBtn;
  Ref<engine::Button> closeBtn;
  Ref<engine::Text> costText;
  Ref<engine::Image> icon;
};

}  // namespace game
