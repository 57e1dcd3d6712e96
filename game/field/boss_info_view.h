#pragma once

#include <memory>
#include <vector>

#include "engine/render/sprite.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace game {

// The boss reward page's widgets, set by the scene builder.
class BossInfoView : public engine::Component {
 public:
  template <class T>
  using Ref = engine::Ref<T>;
  using Picture = std::shared_ptr<const engine::Sprite>;

  Ref<engine::Button> getBtn;
  Ref<engine::Button> videoBtn;
  Ref<engine::Button> closeBtn;
  Ref<engine::Text> levelText;
  Ref<engine::Text> moneyText1;
  Ref<engine::Text> moneyText2;
  Ref<engine::Image> bossHead;
  // The page's marker; the page's code leaves it alone.
  Ref<engine::Transform> maker;
  // 0 is the default head, 1..4 the heads of the bosses 11..14.
  std::vector<Picture> bossHeadList;
  // The two filled slash marks drawn when the page opens.
  std::vector<Ref<engine::Image>> slashList;
};

}  // namespace game
