#pragma once

#include <memory>
#include <vector>

#include "engine/render/sprite.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"

namespace game {

// The skill book's widgets, set by the scene builder. The page drives only the list and the
// close and video buttons; the rest waits for the book to sell something.
class SkillBookUIView : public engine::Component {
 public:
  template <class T>
  using Ref = engine::Ref<T>;
  using Picture = std::shared_ptr<const engine::Sprite>;

  Ref<engine::Text> costText;
  Ref<engine::Transform> contentRoot;
  // One entry, with children "bg" (image with a button), "icon" (image), "levelImg" (image),
  // "frame" (object), "level" (text), "name" (text) and "des" (text).
  engine::Template itemPrefab;
  std::vector<Picture> bgList;
  Ref<engine::Button> closeBtn;
  Ref<engine::Button> levelUpBtn;
  Ref<engine::Button> videoBtn;
};

}  // namespace game
