#pragma once

#include <memory>
#include <vector>

#include "engine/render/sprite.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace game {

// The widgets of the tips overlay, wired by the scene builder.
class TipsUIView : public engine::Component {
 public:
  using Picture = std::shared_ptr<const engine::Sprite>;

  // Shared backdrop behind tips and banners.
  engine::Ref<engine::Image> pageBg;
  engine::Ref<engine::Transform> bigSkillTipsParent;
  engine::Ref<engine::Image> bigSkillBg;
  engine::Ref<engine::Image> bigSkillName;
  engine::Ref<engine::CanvasGroup> timeTipParent;
  engine::Ref<engine::Transform> gameProgressTipsParent;
  engine::Ref<engine::Image> gameProgressBg;
  engine::Ref<engine::Image> gameProgressText;
  // One per banner type, element type - 1.
  std::vector<Picture> gameProgressBgImgList;
  std::vector<Picture> gameProgressTextImgList;
  engine::Ref<engine::Transform> normalTipRoot;
  engine::Ref<engine::Text> normalTipText;
  engine::Ref<engine::Image> guideTip;
  engine::Ref<engine::Button> closeBtn_guideTip;
  // Has a child "Text".
  engine::Ref<engine::CanvasGroup> MoneyTipRoot;
  engine::Ref<engine::Image> bgCircle;
  engine::Ref<engine::Image> lightCircle;
  // Each placed by the scene at the end position of its flight.
  std::vector<engine::Ref<engine::Image>> starsList;
};

}  // namespace game
