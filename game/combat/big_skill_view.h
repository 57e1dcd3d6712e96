#pragma once

#include <memory>
#include <vector>

#include "engine/render/sprite.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace game {

// The ultimate upgrade page's widgets, set by the scene builder.
class BigSkillView : public engine::Component {
 public:
  template <class T>
  using Ref = engine::Ref<T>;
  using Picture = std::shared_ptr<const engine::Sprite>;

  // One list item, with children "icon" (image), "name" (image), "bg" (image with a button),
  // "frame" (image), "level" (text) and "des" (text).
  engine::Template itemPreb;
  // Ultimate names in colour and in gray, by item index.
  std::vector<Picture> nameList;
  std::vector<Picture> grayNameList;
  // Entry 0 locked, entry 1 unlocked.
  std::vector<Picture> bgList;
  Ref<engine::Image> costIcon;
  Ref<engine::Text> costText;
  Ref<engine::Text> tip;
  Ref<engine::Transform> contentRoot;
  Ref<engine::Button> closeBtn;
  Ref<engine::Button> levelUpBtn;
  Ref<engine::Button> videoBtn;
};

}  // namespace game
