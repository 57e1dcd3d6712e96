/*
 * Checks the HUD as BuildHud leaves it, in two ways. The first test walks the view's references,
 * the child names that other code looks up by path, and the sizes of the picture lists. The second
 * sends real pointer events through the engine, with a recording surface laid beneath the widgets,
 * to show that a button keeps its press to itself and that a press on an empty spot falls through.
 * Both rely on SetUpHud from the fixture, which must come first.
 */
#include <string>

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/platform/pointer_event.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_down_handler.h"
#include "engine/ui/rect_transform.h"
#include "tests/game/ui/hud_fixture.h"

namespace game::testing {
namespace {

TEST_F(HudScene, BuilderGivesTheViewEveryWidgetItNames) {
  SetUpHud();
  const GameUIView& v = *view;
  // The references are folded into one flag, so a failure says that some widget is missing but not
  // which one. A widget added to the view needs its own term here.
  const bool all =
      v.reStartBtn && v.aim && v.bigDartBtn && v.sliderImg && v.bigSkillIcon && v.skillBookBtn &&
      v.pauseBtn && v.bossHpParent && v.bossHpSlider && v.powerParent && v.powerSlider &&
      v.timeText && v.timeText2 && v.currentLevelText && v.moneyText && v.gameOverPageParent &&
      v.closeBtn_gameOver && v.reStartBtn_gameOver && v.levelUpGroup && v.roleInfoPage &&
      v.moneyTipGroup && v.timeAddTipGroup && v.timeAddIcon && v.timeAddText && v.focusCount &&
      v.dartInfoBtn && v.numberGroup && v.bossInfoBtn && v.bigSkillBtn && v.valueChangePage &&
      v.nextBtn && v.nextbtnText && v.tanlentBtn;
  EXPECT_TRUE(all);
  // Asserted rather than expected, because the size has to be right before the entries are worth
  // reading.
  ASSERT_EQ(v.arrowList.size(), 3u);
  for (const auto& arrow : v.arrowList) EXPECT_TRUE(arrow);
  EXPECT_EQ(v.nextBtnImgList.size(), 2u);
  EXPECT_TRUE(v.aim->Find("aim") && v.aim->Find("bg"));
  ASSERT_EQ(v.levelUpGroup->childCount(), 3u);
  for (int i = 0; i < 3; ++i) {
    for (const char* part : {"slider", "levelText", "skillNameText"})
      EXPECT_TRUE(Card(i).Find(part));
    // Child throws when the path or the component is missing, so these lines end the test at the
    // first broken card. The icon must carry both a Button and an Image on one object.
    EXPECT_TRUE(Child<engine::Button>(Card(i), "icon").gameObject().GetComponent<engine::Image>());
    EXPECT_TRUE(Child<engine::Button>(Card(i), "bg3").enabled());
  }
  for (const char* part : {"level", "attackValue", "speedValue"}) {
    EXPECT_TRUE(v.roleInfoPage->Find(part));
  }
  // Two labels are the least that lets two quick level-ups each fly their own.
  ASSERT_GE(v.moneyTipGroup->childCount(), 2u);
  for (engine::Transform* label : v.moneyTipGroup->children()) {
    EXPECT_TRUE(label->gameObject().GetComponent<engine::CanvasGroup>());
    EXPECT_TRUE(label->Find("Text"));
  }
  EXPECT_EQ(prefab.bigSkillIconList.size(), 4u);
  EXPECT_EQ(prefab.bigSkillSliderList.size(), 3u);
  EXPECT_EQ(prefab.ninjaHeadIconList.size(), 4u);
}

// A full-screen surface that records presses, as the battle's touch surface lies under the HUD.
class PressRecorder : public engine::Component, public engine::PointerDownHandler {
 public:
  int presses = 0;
  void OnPointerDown(const engine::PointerEventData&) override { ++presses; }
};

TEST_F(HudScene, ButtonsTakeTheirPressesAboveTheTouchSurface) {
  SetUpHud();
  engine::GameObject& surface = world.CreateObject("touch", context.hudCanvas);
  auto& rect = surface.AddComponent<engine::RectTransform>();
  // Anchors at opposite corners with a zero sizeDelta stretch the rect over its whole parent,
  // whatever the canvas size.
  rect.anchorMin = {0, 0};
  rect.anchorMax = {1, 1};
  rect.sizeDelta = {0, 0};
  surface.AddComponent<engine::Image>();
  auto& recorder = surface.AddComponent<PressRecorder>();
  // Siblings that come later lie on top, so moving the surface to the front of the list puts it
  // beneath all the widgets. Left last, it would cover them and take their presses.
  surface.transform().SetAsFirstSibling();

  // Sends a full press and release in one frame. The point is centred across the button and 15% up
  // from its lower edge: on a button 200 high that is 30 above the bottom. It is computed in
  // canvas units and converted, because pointer events carry screen pixels.
  const auto tap = [this](engine::Button& button) {
    // Low on the button: a card's back shows below the head that lies over it.
    const engine::UiRect area = button.gameObject().GetComponent<engine::RectTransform>()->Rect();
    const glm::vec2 point{area.center().x, area.min.y + 0.15f * area.size().y};
    const glm::vec2 pixel = engine::Canvas::CanvasToScreen(point, engine.screenSize());
    engine.PushPointer({engine::PointerEvent::Kind::Down, pixel});
    engine.PushPointer({engine::PointerEvent::Kind::Up, pixel});
    engine.Frame(1.0 / 60);
  };
  // The two card entries cover different targets: the head icon of one card and the back of
  // another, which is reachable only where the head leaves it bare.
  for (engine::Button* button :
       {view->skillBookBtn.Get(), view->dartInfoBtn.Get(), view->bigSkillBtn.Get(),
        view->tanlentBtn.Get(), view->pauseBtn.Get(), view->bigDartBtn.Get(),
        &Child<engine::Button>(Card(0), "icon"), &Child<engine::Button>(Card(1), "bg3")}) {
    SCOPED_TRACE(button->gameObject().name());
    int clicks = 0;
    button->onClick.AddListener([&clicks] { ++clicks; });
    tap(*button);
    EXPECT_EQ(clicks, 1);
  }
  // The recorder stays at zero over all the taps, so no press was delivered twice, once to a
  // button and once to the surface below.
  EXPECT_EQ(recorder.presses, 0);

  // Between the widgets the press reaches the field.
  const glm::vec2 middle = engine::Canvas::CanvasToScreen({540, 1100}, engine.screenSize());
  // Without this second half the zero above would prove little, since a recorder that could never
  // be reached would also count nothing.
  engine.PushPointer({engine::PointerEvent::Kind::Down, middle});
  engine.PushPointer({engine::PointerEvent::Kind::Up, middle});
  engine.Frame(1.0 / 60);
  EXPECT_EQ(recorder.presses, 1);
}

}  // namespace
}  // namespace game::testing
