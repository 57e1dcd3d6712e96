/*
 * Follows each kind of tip along its timeline by advancing the engine and sampling positions,
 * alphas and callbacks. The progress and ultimate banners share one slot, flagged by isTipWorking,
 * and the progress banner is shown to stop with game time. Text tips, the coin tip and the
 * low-time warning are run at time scale 0 to show that they use real time. Checks are placed
 * shortly before and after an expected moment, since time moves in frames of 1/60 s.
 */
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/scene/game_object.h"
#include "engine/ui/text.h"
#include "tests/game/ui/tips_fixture.h"

namespace game::testing {
namespace {

using Tips = TipsScene;

bool Shown(const engine::Component* widget) {
  return widget->gameObject().activeSelf();
}

TEST_F(Tips, ABannerArrivingWhileAnotherRunsIsDroppedAndLeavesNoTrace) {
  const glm::vec3 bgStart = view->gameProgressBg->transform().localPosition();
  int done = 0;
  tips->StartShowGameProgressTips(1, [&] { ++done; });
  EXPECT_TRUE(tips->isTipWorking);
  // Banner numbers start at 1 and the picture lists at 0, so banner 1 takes entry 0 and banner 4
  // takes entry 3.
  EXPECT_EQ(view->gameProgressBg->sprite, view->gameProgressBgImgList[0]);
  EXPECT_EQ(view->gameProgressText->sprite, view->gameProgressTextImgList[0]);

  Seconds(0.5);
  EXPECT_NEAR(view->pageBg->color.w, 0.5f, 0.02f);
  EXPECT_NEAR(view->gameProgressBg->transform().localPosition().y, 0, 1e-3);
  // Each callback adds a different amount, so the total tells which ones ran: 1 means only the
  // first banner's, while 11 would mean that this one ran too.
  tips->StartShowGameProgressTips(4, [&] { done += 10; });
  tips->StartShowBigSkillTips([&] { done += 100; });
  EXPECT_EQ(view->gameProgressBg->sprite, view->gameProgressBgImgList[0]);
  // Red still at 0 shows that the dropped boss warning, whose backdrop has red 0.9, did not touch
  // the colour.
  EXPECT_FLOAT_EQ(view->pageBg->color.x, 0);

  // The banner still holds the slot at 1.55 s and has let go by 1.65 s.
  Seconds(1.05);
  EXPECT_TRUE(tips->isTipWorking);
  Seconds(0.1);
  EXPECT_FALSE(tips->isTipWorking);
  EXPECT_EQ(done, 1);
  EXPECT_FALSE(Shown(view->pageBg.Get()));
  // The banner must return to its starting place, or the next one would begin its slide from
  // wherever this one stopped.
  EXPECT_EQ(view->gameProgressBg->transform().localPosition(), bgStart);

  // Free again: the boss warning now runs with its red backdrop.
  tips->StartShowGameProgressTips(4);
  EXPECT_EQ(view->gameProgressBg->sprite, view->gameProgressBgImgList[3]);
  Seconds(0.6);
  EXPECT_FLOAT_EQ(view->pageBg->color.x, 0.9f);
  EXPECT_NEAR(view->pageBg->color.w, 0.35f, 0.02f);
}

TEST_F(Tips, BannersFollowGameTimeAndStandStillWhileTheGameIsStopped) {
  tips->StartShowGameProgressTips(2);
  engine.clock().SetTimeScale(0);
  Seconds(5);
  EXPECT_TRUE(tips->isTipWorking);
  engine.clock().SetTimeScale(1);
  // The five stopped seconds count for nothing, so the banner still needs its full run, which 1.7
  // s covers.
  Seconds(1.7);
  EXPECT_FALSE(tips->isTipWorking);
}

TEST_F(Tips, TheUltimateBannerSlidesInFadesAndIsPutBack) {
  const glm::vec3 bgStart = view->bigSkillBg->transform().localPosition();
  const glm::vec3 nameStart = view->bigSkillName->transform().localPosition();
  int done = 0;
  tips->StartShowBigSkillTips([&] { ++done; });
  // The slide is over by 1.1 s, the fade is nearly done at 1.4 s, and at 1.5 s the callback has
  // run and the widgets are reset.
  Seconds(1.1);
  EXPECT_NEAR(view->bigSkillBg->transform().localPosition().x, 0, 1e-3);
  EXPECT_NEAR(view->bigSkillName->transform().localPosition().x, 0, 1e-3);
  Seconds(0.3);
  EXPECT_LT(view->bigSkillBg->color.w, 0.3f);
  EXPECT_EQ(done, 0);
  Seconds(0.1);
  EXPECT_EQ(done, 1);
  EXPECT_FALSE(tips->isTipWorking);
  // Alpha has to be restored along with the position, or the next ultimate banner would slide in
  // already faded.
  EXPECT_FLOAT_EQ(view->bigSkillBg->color.w, 1);
  EXPECT_FLOAT_EQ(view->bigSkillName->color.w, 1);
  EXPECT_FLOAT_EQ(view->bigSkillBg->transform().localPosition().x, bgStart.x);
  EXPECT_FLOAT_EQ(view->bigSkillName->transform().localPosition().x, nameStart.x);
  EXPECT_FALSE(Shown(view->pageBg.Get()));
}

TEST_F(Tips, HidingTheOverlayMidBannerFreesTheSlotForTheNextBanner) {
  const glm::vec3 start = view->gameProgressBg->transform().localPosition();
  tips->StartShowGameProgressTips(1);
  Seconds(0.5);
  context.tipsCanvas->gameObject().SetActive(false);
  // No frame runs between hiding the canvas and these checks, so the slot is freed and the banner
  // put back within the SetActive call itself.
  EXPECT_FALSE(tips->isTipWorking);
  EXPECT_EQ(view->gameProgressBg->transform().localPosition(), start);

  context.tipsCanvas->gameObject().SetActive(true);
  tips->StartShowGameProgressTips(3);
  EXPECT_TRUE(tips->isTipWorking);
  EXPECT_EQ(view->gameProgressBg->sprite, view->gameProgressBgImgList[2]);
}

TEST_F(Tips, ANewTextTipReplacesTheCurrentOneAndRunsOnRealTime) {
  engine.clock().SetTimeScale(0);
  int first = 0;
  int second = 0;
  tips->ShowNormalTips("金币不足", 1, [&] { ++first; });
  EXPECT_TRUE(Shown(view->normalTipRoot.Get()));
  EXPECT_TRUE(Shown(view->pageBg.Get()));
  Seconds(0.2);
  tips->ShowNormalTips("即将开放", 1, [&] { ++second; });
  EXPECT_EQ(view->normalTipText->text, "即将开放");

  // The second tip began at 0.2 s and lasts one second. At 1.15 s it is still up, though the first
  // would have ended at 1.0 s, so the old timer no longer acts; by 1.25 s it is gone. The replaced
  // tip's callback is dropped.
  Seconds(0.95);
  EXPECT_TRUE(Shown(view->normalTipRoot.Get()));
  Seconds(0.1);
  EXPECT_FALSE(Shown(view->normalTipRoot.Get()));
  EXPECT_FALSE(Shown(view->pageBg.Get()));
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
}

TEST_F(Tips, TheCoinTipCallsBackOneSecondAfterTheCallWithAHalfSecondStay) {
  engine.clock().SetTimeScale(0);
  int done = 0;
  tips->ShowMoneyTipsOneShot(750, 0.5f, [&] { ++done; });
  engine::CanvasGroup& root = *view->MoneyTipRoot;
  EXPECT_TRUE(Shown(&root));
  EXPECT_EQ(root.transform().Find("Text")->gameObject().GetComponent<engine::Text>()->text, "+750");
  EXPECT_FLOAT_EQ(root.alpha, 0);
  Seconds(0.5);
  EXPECT_FLOAT_EQ(root.alpha, 1);
  // The callback is due one second after the call, so it is looked for at 0.95 s and again at 1.05
  // s.
  Seconds(0.45);
  EXPECT_EQ(done, 0);
  Seconds(0.1);
  EXPECT_EQ(done, 1);
  EXPECT_FALSE(Shown(&root));
  // The burst has played out: the disc has grown and the flash and the stars are gone.
  EXPECT_FLOAT_EQ(view->bgCircle->transform().localScale().x, 1);
  EXPECT_FLOAT_EQ(view->lightCircle->color.w, 0);
  for (const auto& star : view->starsList) EXPECT_FLOAT_EQ(star->color.w, 0);
}

TEST_F(Tips, StarsFlyFromTheMiddleTowardTheirRestingPlaces) {
  // The resting place is read before the burst, because the burst moves the star away from it.
  const glm::vec3 end = view->starsList[0]->transform().localPosition();
  // A star resting at the middle would make the comparison with a tenth of its distance
  // meaningless.
  ASSERT_GT(glm::length(end), 1.0f);
  tips->PlayMoneyTipStarBoomAni();
  Seconds(0.12);
  const glm::vec3 early = view->starsList[0]->transform().localPosition();
  EXPECT_LT(glm::length(early), 0.1f * glm::length(end));
  Seconds(1.2);
  EXPECT_NEAR(glm::distance(view->starsList[0]->transform().localPosition(), end), 0, 1e-3);
  // A second burst while the stars are still in flight leaves them at their places all the same.
  tips->PlayMoneyTipStarBoomAni();
  Seconds(0.5);
  // Half a second in, the star is short of its place. Taking its current position as the new
  // target would leave it there for good.
  tips->PlayMoneyTipStarBoomAni();
  Seconds(1.5);
  EXPECT_NEAR(glm::distance(view->starsList[0]->transform().localPosition(), end), 0, 1e-3);
}

TEST_F(Tips, TheLowTimeWarningBlinksOnceASecondInASingleLoopUntilEnded) {
  engine.clock().SetTimeScale(0);
  tips->StartTimeTipAni();
  Seconds(0.3);
  tips->StartTimeTipAni();
  // The second start replaces the first loop instead of adding to it. The alpha is 0 again, and
  // the times below count from that second call: 0.5 s, 0.9 s and 1.5 s.
  EXPECT_EQ(tips->RunningRoutineCount(), 1u);
  engine::CanvasGroup& warning = *view->timeTipParent;
  EXPECT_FLOAT_EQ(warning.alpha, 0);
  // In over 0..0.4 s, out over 0.6..1.0 s, in again over 1.0..1.4 s: a blink a second.
  Seconds(0.5);
  EXPECT_FLOAT_EQ(warning.alpha, 1);
  Seconds(0.4);
  EXPECT_LT(warning.alpha, 0.5f);
  Seconds(0.6);
  EXPECT_FLOAT_EQ(warning.alpha, 1);

  LogCapture log;
  tips->EndTimeTipAni();
  EXPECT_TRUE(log.Contains("end"));
  EXPECT_FALSE(tips->isTimeTipWorking);
  // The loop is gone as soon as the call returns, while the alpha has up to 0.25 s to reach 0.
  EXPECT_EQ(tips->RunningRoutineCount(), 0u);
  Seconds(0.25);
  EXPECT_FLOAT_EQ(warning.alpha, 0);
  // Two more seconds would hold two blinks if a loop were still alive.
  Seconds(2);
  EXPECT_FLOAT_EQ(warning.alpha, 0);
}

TEST_F(Tips, TheGuidePictureStaysUntilClosed) {
  tips->ShowGuideTip(3.5f);
  // The 3.5 passed in does not take the picture down: it is still there after ten seconds and goes
  // only on the click.
  Seconds(10);
  EXPECT_TRUE(Shown(view->guideTip.Get()));
  view->closeBtn_guideTip->Click();
  EXPECT_FALSE(Shown(view->guideTip.Get()));
}

}  // namespace
}  // namespace game::testing
