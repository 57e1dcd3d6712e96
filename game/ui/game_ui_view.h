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

// The battle HUD's widgets, set by the scene builder; the HUD's code never creates them.
class GameUIView : public engine::Component {
 public:
  template <class T>
  using Ref = engine::Ref<T>;
  using Picture = std::shared_ptr<const engine::Sprite>;

  Ref<engine::Button> reStartBtn;
  // Children "aim" and "bg", both images.
  Ref<engine::Transform> aim;
  Ref<engine::Button> bigDartBtn;
  Ref<engine::Image> sliderImg;
  Ref<engine::Image> bigSkillIcon;
  Ref<engine::Button> skillBookBtn;
  Ref<engine::Button> pauseBtn;
  Ref<engine::Transform> bossHpParent;
  Ref<engine::Image> bossHpSlider;
  Ref<engine::Transform> powerParent;
  Ref<engine::Image> powerSlider;
  Ref<engine::Text> timeText;
  Ref<engine::Text> timeText2;
  Ref<engine::Text> currentLevelText;
  Ref<engine::Text> moneyText;
  Ref<engine::Transform> gameOverPageParent;
  Ref<engine::Button> closeBtn_gameOver;
  Ref<engine::Button> reStartBtn_gameOver;
  // Child i is the card of ninja position i: "icon", "bg3", "slider", "levelText",
  // "skillNameText".
  Ref<engine::Transform> levelUpGroup;
  // One per ninja position.
  std::vector<Ref<engine::Image>> arrowList;
  // Children "level", "attackValue", "speedValue".
  Ref<engine::Transform> roleInfoPage;
  // The money fly labels; each child has a CanvasGroup and a "Text" child.
  Ref<engine::Transform> moneyTipGroup;
  Ref<engine::Transform> timeAddTipGroup;
  Ref<engine::Transform> timeAddIcon;
  Ref<engine::Text> timeAddText;
  Ref<engine::Text> focusCount;
  Ref<engine::Button> dartInfoBtn;
  Ref<engine::Transform> numberGroup;
  Ref<engine::Button> bossInfoBtn;
  Ref<engine::Button> bigSkillBtn;
  // The end-of-level page.
  Ref<engine::Transform> valueChangePage;
  Ref<engine::Button> nextBtn;
  Ref<engine::Image> nextbtnText;
  // 0 level finished, 1 level failed.
  std::vector<Picture> nextBtnImgList;
  Ref<engine::Button> tanlentBtn;
  // The result the end-of-level page reads as, by the same style index: the ribbon, its title
  // and the emblem on the page's panel.
  Ref<engine::Image> resultRibbon;
  Ref<engine::Image> resultTitle;
  Ref<engine::Image> resultEmblem;
  std::vector<Picture> resultRibbonImgList;
  std::vector<Picture> resultTitleImgList;
  std::vector<Picture> resultEmblemImgList;
  // The boss's head at the left end of its health bar.
  Ref<engine::Image> bossHpHead;
};

}  // namespace game
