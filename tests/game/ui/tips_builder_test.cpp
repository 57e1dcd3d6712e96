/*
 * Checks what the tips builder leaves behind: the widgets its views refer to, the canvases passed
 * on through the scene context, and the links from the level flow to them. The second half puts a
 * sleeping GameManager beside the built canvases and shows that text tips and money rewards wake a
 * hidden tips canvas before they play.
 */
#include <string>

#include <gtest/gtest.h>

#include "engine/scene/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "game/core/game_manager.h"
#include "game/core/ui_util.h"
#include "game/scenes/tips_builder.h"
#include "tests/game/ui/wheel_fixture.h"

namespace game::testing {
namespace {

TEST(TipsBuilder, WiresEveryWidgetTheViewsNameAndHandsTheCanvasesToTheLevelFlow) {
  engine::Engine engine;
  engine::World& world = engine.world();
  engine::GameObject& managers = world.CreateObject("managers");
  // Asleep, so that the flow does not start a run in this test.
  engine::GameObject& flowObject = world.CreateObject("flow");
  flowObject.SetActive(false);
  SceneContext context;
  context.world = &world;
  context.managers = &managers.transform();
  // Added after the object was switched off, so the manager is never on an active object here. The
  // builder finds it through the context, which must therefore be filled in before the call below.
  context.gameManager = &flowObject.AddComponent<GameManager>();
  BuildTips(world, context);

  EXPECT_NE(managers.GetComponent<CoroutineManager>(), nullptr);
  ASSERT_NE(context.tipsCanvas, nullptr);
  ASSERT_NE(context.wheelCanvas, nullptr);
  EXPECT_EQ(context.gameManager->tipsCanvas.Get(),
            context.tipsCanvas->gameObject().GetComponent<engine::Canvas>());
  EXPECT_EQ(context.gameManager->circleDrawCanvas.Get(),
            context.wheelCanvas->gameObject().GetComponent<engine::Canvas>());
  EXPECT_FALSE(context.wheelCanvas->gameObject().activeSelf());

  const TipsUIView& tips = *TipsUILogic::Instance().view;
  // Each reference is turned into a bool that is true when it points at a widget. The list is kept
  // by hand, so a widget added to the view is covered only once it is named here.
  for (bool wired :
       {bool(tips.pageBg), bool(tips.bigSkillTipsParent), bool(tips.bigSkillBg),
        bool(tips.bigSkillName), bool(tips.timeTipParent), bool(tips.gameProgressTipsParent),
        bool(tips.gameProgressBg), bool(tips.gameProgressText), bool(tips.normalTipRoot),
        bool(tips.normalTipText), bool(tips.guideTip), bool(tips.closeBtn_guideTip),
        bool(tips.MoneyTipRoot), bool(tips.bgCircle), bool(tips.lightCircle)}) {
    EXPECT_TRUE(wired);
  }
  // The progress banners are numbered from 1 to 4 and pick their pictures by number, so both lists
  // need four entries.
  EXPECT_EQ(tips.gameProgressBgImgList.size(), 4u);
  EXPECT_EQ(tips.gameProgressTextImgList.size(), 4u);
  EXPECT_FALSE(tips.starsList.empty());
  // The coin tip writes its amount into this child, which is looked up by name.
  EXPECT_NE(tips.MoneyTipRoot->transform().Find("Text"), nullptr);

  const CircleDrawView& wheel = *CircleDrawLogic::Instance().view;
  ASSERT_TRUE(wheel.drawBtn && wheel.videoBtn && wheel.closeBtn && wheel.circle);
  ASSERT_EQ(wheel.circle->childCount(), 6u);
  // Sectors count from 1 but children from 0, so sector 1 is child 0. Sectors 2, 4 and 6 carry a
  // coin amount as text, while 1, 3 and 5 carry an icon and no text.
  for (int k = 1; k <= 6; ++k) {
    const bool coins = k % 2 == 0;
    engine::Transform& sector = wheel.circle->GetChild(k - 1);
    EXPECT_EQ(sector.Find("Text") != nullptr, coins) << k;
    EXPECT_EQ(sector.Find("icon") != nullptr, !coins) << k;
  }
}

// The tips scene with the level flow asleep beside it, holding the tips canvas.
class TipsWithFlow : public Wheel {
 protected:
  // The member initializers below run before this body, so the flow already exists here. It is put
  // to sleep before the test can advance a frame, and the canvas is hidden so that the tests start
  // from the case they are about.
  TipsWithFlow() {
    flowObject.SetActive(false);
    flow.tipsCanvas = context.tipsCanvas->gameObject().GetComponent<engine::Canvas>();
    context.tipsCanvas->gameObject().SetActive(false);
  }
  engine::GameObject& flowObject = world.CreateObject("flow");
  // Must stay below flowObject, because members are initialized in order of declaration and this
  // one uses it.
  GameManager& flow = flowObject.AddComponent<GameManager>();
};

TEST_F(TipsWithFlow, ATextTipShowsTheHiddenTipsCanvasFirst) {
  int done = 0;
  UIUtil::ShowNormalTips("即将开放", 1, [&] { ++done; });
  EXPECT_TRUE(context.tipsCanvas->gameObject().activeSelf());
  EXPECT_EQ(view->normalTipText->text, "即将开放");
  engine.Advance(1.05);
  EXPECT_EQ(done, 1);
  // The tip ends after its second, but the canvas it woke stays on.
  EXPECT_TRUE(context.tipsCanvas->gameObject().activeSelf());
}

TEST_F(TipsWithFlow, ARewardOfMoneyPaysCountsTheHudAndCallsBackWhenItsTipEnds) {
  int done = 0;
  battle.GetRewardMoney(120, [&] { ++done; });
  EXPECT_EQ(store.GetCurrentMoneyNum(), 120);
  EXPECT_EQ(battle.当前总金钱数目, 120);
  EXPECT_TRUE(context.tipsCanvas->gameObject().activeSelf());
  // The two advances bracket the end of the tip: no callback at 0.95 s, exactly one by 1.05 s. The
  // money itself was paid before any frame ran.
  engine.Advance(0.95);
  EXPECT_EQ(done, 0);
  engine.Advance(0.1);
  EXPECT_EQ(done, 1);
  EXPECT_EQ(hudView.moneyText->text, "120");
}

}  // namespace
}  // namespace game::testing
