// The result pages and the adverts a player sees, drawn in the window: each is checked against
// the game's own frames with and without the part it looks for.
#include <gtest/gtest.h>

#include <string>

#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/core/game_manager.h"
#include "game/ui/game_ui_logic.h"
#include "game/ui/game_ui_view.h"
#include "game/ui/tips_ui_logic.h"
#include "game/ui/tips_ui_view.h"
#include "tests/game/screens/screen_fixture.h"

namespace game::testing {
namespace {

class ResultScreensTest : public ScreenTest {
 protected:
  void StartBattle() {
    GameManager::Instance().StartGame();
    engine.Advance(0.1);
    TipsUILogic::Instance().view->closeBtn_guideTip->Click();
    // Past the level's banner, which a page's stopped time would freeze on screen.
    engine.Advance(6);
  }

  glm::ivec2 Centre(const engine::RectTransform& rect) const {
    glm::ivec2 min, max;
    ScreenBox(rect, engine.screenSize(), min, max);
    return (min + max) / 2;
  }

  static const engine::RectTransform& RectOf(const engine::Component& widget) {
    return *widget.gameObject().GetComponent<engine::RectTransform>();
  }
};

// Both results are a page: its panel, ribbon and emblem are drawn behind the next button, which
// stands on the panel and above the power bar; the two styles read differently.
TEST_F(ResultScreensTest, TheResultPagesShowTheirBannerAndPanelBehindTheNextButton) {
  StartBattle();
  GameUILogic& hud = GameUILogic::Instance();
  GameUIView& view = *hud.view;
  ASSERT_TRUE(view.resultRibbon && view.resultTitle && view.resultEmblem && view.nextBtn);
  Frame pages[2];
  for (int style : {0, 1}) {
    SCOPED_TRACE(style);
    hud.ShowValueChangePage(style, false);
    engine.Advance(1.5);
    pages[style] = Draw();
    Keep(pages[style], style == 0 ? "result_finished" : "result_failed");
    EXPECT_EQ(view.resultTitle->sprite, view.resultTitleImgList[static_cast<size_t>(style)]);

    glm::ivec2 min, max;
    engine::GameObject& panel = view.resultEmblem->transform().parent()->gameObject();
    ScreenBox(*panel.GetComponent<engine::RectTransform>(), engine.screenSize(), min, max);
    const glm::ivec2 next = Centre(RectOf(*view.nextBtn));
    EXPECT_GT(next.y, min.y) << "the next button is off the panel";
    EXPECT_LT(next.y, max.y) << "the next button is off the panel";
    glm::ivec2 barMin, barMax;
    ScreenBox(RectOf(*view.powerParent), engine.screenSize(), barMin, barMax);
    EXPECT_LT(next.y, barMin.y) << "the next button stands over the power bar";

    for (const engine::Ref<engine::Image>& part :
         {view.resultRibbon, view.resultTitle, view.resultEmblem}) {
      ScreenBox(RectOf(*part), engine.screenSize(), min, max);
      EXPECT_GT(ShownDifference(part->gameObject(), min, max), 0.05f) << part->gameObject().name();
    }
    // The panel behind the button: hiding it changes the pixels around the button.
    ScreenBox(RectOf(*view.nextBtn), engine.screenSize(), min, max);
    EXPECT_GT(ShownDifference(panel, min - glm::ivec2(30), max + glm::ivec2(30)), 0.05f);
    view.nextBtn->Click();
    engine.Advance(1);
  }
  EXPECT_GT(pages[0].Difference(pages[1]), 0.02f) << "a won and a lost level look alike";
}

}  // namespace
}  // namespace game::testing
