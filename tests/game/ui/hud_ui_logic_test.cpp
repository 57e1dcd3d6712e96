/*
 * Exercises the HUD logic one feature at a time: power, money and level-up cards, the end-of-level
 * page, boss widgets, popups, tips and the aim marker. A test usually changes the battle state or
 * the store, calls the matching hud method or clicks a button, and reads the result from the view.
 * Animations are stepped with engine.Advance, and the clock's time scale is set to 0 to tell those
 * that run on real time from those that must freeze with the game. Changing the store alone does
 * not update a standing ninja, so tests that raise a level by hand also call Init on it.
 */
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/core/level_config.h"
#include "tests/game/ui/hud_fixture.h"

namespace game::testing {
namespace {

// The icon changes on reaching a multiple of 100, the bar picture one point later. At 200 the icon
// is already number 2 while the bar is still number 1; at 201 both are number 2.
TEST_F(HudScene, PowerTiersMoveTheIconAtATierAndTheBarOnlyPastIt) {
  SetUpHud();
  struct Case {
    int power;
    int icon;
    int bar;
  };
  const std::vector<Case> cases = {{0, 0, 0},   {99, 0, 0},  {100, 1, 0}, {101, 1, 1},
                                   {200, 2, 1}, {201, 2, 2}, {300, 3, 2}, {340, 3, 2}};
  // The maximum sets the scale of the fill: 100 of 300 fills a third, and 340 is held at 1.
  battle.当前最大能量 = 300;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.power);
    battle.当前能量 = c.power;
    hud->FlushPowerGroup();
    EXPECT_EQ(view->bigSkillIcon->sprite, prefab.bigSkillIconList[static_cast<size_t>(c.icon)]);
    EXPECT_EQ(view->sliderImg->sprite, prefab.bigSkillSliderList[static_cast<size_t>(c.bar)]);
    EXPECT_FLOAT_EQ(view->sliderImg->fillAmount(), std::min(1.0f, c.power / 300.0f));
  }
}

TEST_F(HudScene, CountersWriteTheBattleStateAsPlainDigits) {
  SetUpHud();
  battle.当前集火数量 = 17;
  SetMoney(12345);
  hud->FlushFocusCount();
  hud->FlushMoneyText();
  EXPECT_EQ(view->focusCount->text, "17");
  EXPECT_EQ(view->moneyText->text, "12345");
}

TEST_F(HudScene, TipArrowShowsExactlyWhenTheLevelUpIsAffordable) {
  SetUpHud();
  // A dearer ninja on position 2, so one amount affords some positions and not others.
  NinjaDataType dear = store.GetNinjaData(2);
  dear.level = 5;
  store.SetNinjaData(2, dear);
  // The store and the ninja on the field each hold the data, so the raised level goes to both.
  battle.ninjaDataDic[2]->Init(2, dear);
  const int cheap = store.GetNinjaData(0).GetLevelUpCost();
  const int costly = dear.GetLevelUpCost();
  // If the two costs were equal, the middle case could not tell the positions apart.
  ASSERT_LT(cheap, costly);

  struct Case {
    int money;
    std::vector<bool> shown;
  };
  // The amounts rise and then drop to 0, so the arrows are also seen to go away again after all
  // three were shown.
  for (const Case& c : std::vector<Case>{{cheap - 1, {false, false, false}},
                                         {cheap, {true, true, false}},
                                         {costly, {true, true, true}},
                                         {0, {false, false, false}}}) {
    SCOPED_TRACE(c.money);
    // Every change of money refreshes the arrows by itself.
    SetMoney(c.money);
    for (size_t i = 0; i < 3; ++i)
      EXPECT_EQ(view->arrowList[i]->gameObject().activeSelf(), c.shown[i]);
  }
}

TEST_F(HudScene, TipArrowsBobOnRealTimeWhileTheGameIsStopped) {
  SetUpHud();
  auto& rect = *view->arrowList[0]->gameObject().GetComponent<engine::RectTransform>();
  const float rest = rect.anchoredPosition.y;
  engine.clock().SetTimeScale(0);
  engine.Advance(0.5);
  // Half a second takes the arrow to its top, 10 above rest, and the next half brings it back, so
  // one bob lasts a second.
  EXPECT_NEAR(rect.anchoredPosition.y, rest + 10, 0.5f);
  engine.Advance(0.5);
  EXPECT_NEAR(rect.anchoredPosition.y, rest, 0.5f);
  // A bob cut off half way must not raise the arrows for the next run.
  engine.Advance(0.25);
  context.hudCanvas->gameObject().SetActive(false);
  engine.Advance(1.0);
  context.hudCanvas->gameObject().SetActive(true);
  engine.Advance(1.0);
  EXPECT_NEAR(rect.anchoredPosition.y, rest, 0.5f);
}

TEST_F(HudScene, CardsShowEachNinjaAndHideTheSpareOnes) {
  SetUpHud(2);
  NinjaDataType veteran = store.GetNinjaData(1);
  veteran.level = 21;
  store.SetNinjaData(1, veteran);
  battle.ninjaDataDic[1]->Init(1, veteran);
  // The cards were filled during SetUpHud, when this ninja was still level 1, so they must be
  // filled again to show 21.
  hud->InitLevelUpGroup();

  EXPECT_TRUE(Card(0).gameObject().activeSelf());
  EXPECT_TRUE(Card(1).gameObject().activeSelf());
  EXPECT_FALSE(Card(2).gameObject().activeSelf());
  EXPECT_EQ(Child<engine::Text>(Card(1), "levelText").text, "21");
  EXPECT_EQ(Child<engine::Text>(Card(1), "skillNameText").text, "skill");
  EXPECT_EQ(Child<engine::Image>(Card(0), "icon").sprite, prefab.ninjaHeadIconList[0]);
  // The head picture follows the level and not the position: level 1 uses entry 0, and level 21
  // uses entry 2 although the ninja stands on position 1.
  EXPECT_EQ(Child<engine::Image>(Card(1), "icon").sprite, prefab.ninjaHeadIconList[2]);
  // With one step per level the progress bar never fills.
  EXPECT_FLOAT_EQ(Child<engine::Image>(Card(0), "slider").fillAmount(), 0.0f);
}

TEST_F(HudScene, LevelUpFromACardSpendsTheCostAndRefreshesTheNinja) {
  SetUpHud();
  const int cost = store.GetNinjaData(1).GetLevelUpCost();
  // Five coins over the price give a remainder that is neither zero nor the starting sum.
  SetMoney(cost + 5);
  hud->FlushMoneyText();

  hud->OnLevelUpButtonClick(1);

  EXPECT_EQ(store.GetCurrentMoneyNum(), 5);
  EXPECT_EQ(store.GetNinjaData(1).level, 2);
  EXPECT_EQ(battle.ninjaDataDic[1]->ninjaData.level, 2);
  EXPECT_EQ(Child<engine::Text>(Card(1), "levelText").text, "2");
  // Exactly one label in flight is what makes reading the first child below meaningful.
  ASSERT_EQ(LabelsInFlight(), 1);
  engine::Transform& label = *view->moneyTipGroup->children().front();
  EXPECT_EQ(Child<engine::Text>(label, "Text").text, std::to_string(-cost));
  // The label starts over the card it was paid from.
  const auto cardCenter =
      Card(1).gameObject().GetComponent<engine::RectTransform>()->Rect().center();
  const auto labelCenter =
      label.gameObject().GetComponent<engine::RectTransform>()->Rect().center();
  EXPECT_NEAR(labelCenter.x, cardCenter.x, 1.0f);
  EXPECT_NEAR(labelCenter.y, cardCenter.y, 1.0f);

  // The money text and the label are animated, so they are read after a second, while the store
  // and the ninja were already right straight after the call.
  engine.Advance(1.0);
  EXPECT_EQ(view->moneyText->text, "5");
  EXPECT_EQ(LabelsInFlight(), 0);
}

TEST_F(HudScene, LevelUpWithoutTheCoinsChangesNothing) {
  SetUpHud();
  const int cost = store.GetNinjaData(0).GetLevelUpCost();
  SetMoney(cost - 1);
  // The capture has to exist before the click, since the refusal is looked for in the log.
  LogCapture log;

  hud->OnLevelUpButtonClick(0);

  EXPECT_TRUE(log.Contains("金币不足"));
  EXPECT_EQ(store.GetCurrentMoneyNum(), cost - 1);
  EXPECT_EQ(store.GetNinjaData(0).level, 1);
  EXPECT_EQ(LabelsInFlight(), 0);
}

TEST_F(HudScene, QuickLevelUpsFlyTheirOwnLabelsAndAFullPoolSkipsTheLabel) {
  SetUpHud();
  SetMoney(1000000);
  hud->OnLevelUpButtonClick(0);
  hud->OnLevelUpButtonClick(0);
  EXPECT_EQ(LabelsInFlight(), 2);

  const int pool = static_cast<int>(view->moneyTipGroup->childCount());
  // No time passes between the calls, so no label comes back to the pool. With a pool of 4, two
  // are already flying, the next two calls take the rest and the last two fly none, yet ninja 2
  // still gains four levels and ends at 5.
  for (int i = 0; i < pool; ++i) hud->OnLevelUpButtonClick(2);
  EXPECT_EQ(LabelsInFlight(), pool);
  // The level-ups themselves all happened.
  EXPECT_EQ(store.GetNinjaData(0).level, 3);
  EXPECT_EQ(store.GetNinjaData(2).level, 1 + pool);
}

TEST_F(HudScene, EndOfLevelPageHoldsTheGameUntilNext) {
  SetUpHud();
  // Both counters start from 0 so that the single step made by opening the page can be read as 1.
  battle.当前奥义免费升级进度 = 0;
  battle.当前忍术重铸免费进度 = 0;

  hud->ShowValueChangePage(1, true);

  EXPECT_TRUE(view->valueChangePage->gameObject().activeSelf());
  EXPECT_EQ(view->nextbtnText->sprite, view->nextBtnImgList[1]);
  EXPECT_EQ(battle.当前奥义免费升级进度, 1);
  EXPECT_EQ(battle.当前忍术重铸免费进度, 1);
  // The game slows to a stop rather than halting at once, so the scale is read after a second.
  engine.Advance(1.0);
  EXPECT_EQ(engine.clock().timeScale(), 0.0);
  // It stays stopped however long the player waits; the next button blinks meanwhile.
  engine.Advance(10.0);
  EXPECT_EQ(engine.clock().timeScale(), 0.0);
  EXPECT_TRUE(hud->nextBtn_C.Running());

  // One click has to undo everything the page started: hide it, set the scale back to 1 and end
  // the blinking.
  view->nextBtn->Click();

  EXPECT_FALSE(view->valueChangePage->gameObject().activeSelf());
  EXPECT_EQ(engine.clock().timeScale(), 1.0);
  EXPECT_FALSE(hud->nextBtn_C.Running());
}

TEST_F(HudScene, NextTappedWhileTheGameIsStillSlowingDownStillResumesIt) {
  SetUpHud();
  hud->ShowValueChangePage(1, true);
  engine.Advance(0.1);
  // Makes sure the slowdown is still under way; at a scale of 0 this would only repeat the
  // previous test.
  ASSERT_GT(engine.clock().timeScale(), 0.0);
  view->nextBtn->Click();
  EXPECT_FALSE(view->valueChangePage->gameObject().activeSelf());
  // A slowdown left running after the click would drag the scale back to 0 within this second.
  engine.Advance(1.0);
  EXPECT_EQ(engine.clock().timeScale(), 1.0);
}

// The first argument picks the picture on the next button: 0 takes entry 0, 1 takes entry 1.
// Leaving the page resumes the game for this style too.
TEST_F(HudScene, EndOfLevelPageShowsTheFinishedLabelForStyleZero) {
  SetUpHud();
  hud->ShowValueChangePage(0, false);
  EXPECT_EQ(view->nextbtnText->sprite, view->nextBtnImgList[0]);
  engine.Advance(1.0);
  view->nextBtn->Click();
  EXPECT_EQ(engine.clock().timeScale(), 1.0);
}

TEST_F(HudScene, BossBarFollowsHealthAndHidesAtZero) {
  SetUpHud();
  EXPECT_FALSE(view->bossHpParent->gameObject().activeSelf());
  hud->InitBossHp();
  EXPECT_TRUE(view->bossHpParent->gameObject().activeSelf());
  EXPECT_FLOAT_EQ(view->bossHpSlider->fillAmount(), 1.0f);
  battle.当前BOSS最大血量 = 400;
  battle.当前BOSS血量 = 100;
  hud->FlushBossHp();
  // 100 of 400 health fills a quarter of the bar, and the bar stays up as long as some health is
  // left.
  EXPECT_FLOAT_EQ(view->bossHpSlider->fillAmount(), 0.25f);
  EXPECT_TRUE(view->bossHpParent->gameObject().activeSelf());
  battle.当前BOSS血量 = 0;
  hud->FlushBossHp();
  EXPECT_FALSE(view->bossHpParent->gameObject().activeSelf());
}

TEST_F(HudScene, BossButtonShowsOnlyWhileARewardWaitsAndWobblesWhileStopped) {
  SetUpHud();
  tables.Levels({{1}, {2}, {3, true}, {4, false, 4}});
  store.SetLevelData(4);
  // The level that is read back is 3, the one whose reward is marked as taken further down, so the
  // setup is confirmed before the button is tested.
  ASSERT_EQ(store.GetCurrentLevelData(), 3);
  hud->AutoSwitchBossInfoPageBtn();
  ASSERT_TRUE(view->bossInfoBtn->gameObject().activeSelf());

  engine.clock().SetTimeScale(0);
  engine.Advance(0.35);
  const float z = view->bossInfoBtn->transform().localEulerAngles().z;
  // Euler angles may come back as 345 instead of -15; the remainder by 360 turns both into -15.
  // The movement shows at a time scale of 0, so the wobble runs on real time.
  EXPECT_NEAR(std::remainder(z, 360.0f), -15.0f, 1.0f);

  store.SetBossRewardHasGet(3);
  hud->AutoSwitchBossInfoPageBtn();
  EXPECT_FALSE(view->bossInfoBtn->gameObject().activeSelf());
}

// The second call comes at 1.5 s and restarts the two seconds. At 2.5 s the first call's time is
// long over, yet the popup is still up; at 3.6 s, 2.1 s after the second call, it is gone.
TEST_F(HudScene, RolePopupHidesTwoSecondsAfterTheLastCall) {
  SetUpHud();
  hud->ShowRoleInfoPage(2);
  engine::Transform& popup = *view->roleInfoPage;
  EXPECT_EQ(Child<engine::Text>(popup, "level").text, "Lv.1");
  const auto center = [](engine::Transform& node) {
    return node.gameObject().GetComponent<engine::RectTransform>()->Rect().center();
  };
  EXPECT_NEAR(center(popup).x, center(Card(2)).x, 1.0f);
  engine.Advance(1.5);
  hud->ShowRoleInfoPage(0);
  EXPECT_NEAR(center(popup).x, center(Card(0)).x, 1.0f);
  engine.Advance(1.0);
  EXPECT_TRUE(popup.gameObject().activeSelf());
  engine.Advance(1.1);
  EXPECT_FALSE(popup.gameObject().activeSelf());
}

TEST_F(HudScene, StageLabelNamesTheLevelsNumber) {
  SetUpHud();
  tables.Levels({{1}, {2}, {3, true}});
  hud->WaveTipBeginAni(3);
  // The label fades over time, so its alpha is read after 0.6 s in both directions. The text stays
  // in place once it is invisible.
  engine.Advance(0.6);
  EXPECT_EQ(view->currentLevelText->text, "第 3 关");
  EXPECT_FLOAT_EQ(view->currentLevelText->color.w, 1.0f);
  hud->WaveTipEndAni();
  engine.Advance(0.6);
  EXPECT_FLOAT_EQ(view->currentLevelText->color.w, 0.0f);
  EXPECT_EQ(view->currentLevelText->text, "第 3 关");
}

TEST_F(HudScene, TimeBonusTipPlaysOnGameTimeThenCallsBack) {
  SetUpHud();
  int calls = 0;
  hud->ShowTimeAddTip([&calls] { ++calls; });
  EXPECT_TRUE(view->timeAddTipGroup->gameObject().activeSelf());
  engine.clock().SetTimeScale(0);
  // Five stopped seconds would be more than enough on real time, so the missing callback shows
  // that the tip counts game time.
  engine.Advance(5.0);
  EXPECT_EQ(calls, 0);
  engine.clock().SetTimeScale(1);
  // The stopped time adds nothing: after 2.3 running seconds the tip is still playing, and by 2.5
  // it has called back once and hidden itself.
  engine.Advance(2.3);
  EXPECT_EQ(calls, 0);
  engine.Advance(0.2);
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(view->timeAddTipGroup->gameObject().activeSelf());
}

TEST_F(HudScene, FullPowerPulseFreezesWhilePausedAndStopsBackAtRest) {
  SetUpHud();
  engine::Transform& slider = view->powerSlider->transform();
  hud->StartBigDartBtnAni(0.5f);
  engine.Advance(0.5);
  // At 0.5 s the pulse is at its peak of 1.2, which makes any drift during the following pause
  // easy to see.
  EXPECT_NEAR(slider.localScale().x, 1.2f, 0.01f);
  engine.clock().SetTimeScale(0);
  engine.Advance(2.0);
  EXPECT_NEAR(slider.localScale().x, 1.2f, 0.01f);
  // The way back to rest also needs running game time, so the clock is restarted before the stop
  // is given its two seconds.
  engine.clock().SetTimeScale(1);
  hud->StopBigDartBtnAni(0.5f);
  engine.Advance(2.0);
  EXPECT_FLOAT_EQ(slider.localScale().x, 1.0f);
  EXPECT_FALSE(hud->powerSlider_C.Running());
}

TEST_F(HudScene, UltimateButtonBelowAHundredPowerOnlyTips) {
  SetUpHud();
  // 99 is the highest power that is still refused, and the refused click must not spend it.
  battle.当前能量 = 99;
  LogCapture log;
  view->bigDartBtn->Click();
  EXPECT_TRUE(log.Contains("能量不足"));
  EXPECT_EQ(battle.当前能量, 99);
}

}  // namespace
}  // namespace game::testing

namespace game::testing {
namespace {

TEST_F(HudScene, AimMarkerFadesInShrinksAndEndsBackAtFullSize) {
  SetUpHud();
  auto& marker = Child<engine::Image>(*view->aim, "aim");
  engine::Transform& bg = *view->aim->Find("bg");
  hud->StartAimAni();
  EXPECT_FLOAT_EQ(marker.color.w, 0.0f);
  engine.Advance(0.2);
  EXPECT_NEAR(marker.color.w, 1.0f, 0.01f);
  // The fade is complete by 0.2 s and the shrinking follows, so at 0.65 s the marker is opaque and
  // already smaller.
  engine.Advance(0.45);
  EXPECT_LT(marker.transform().localScale().x, 1.0f);
  // Restarting mid-way begins again from full size and transparent.
  hud->StartAimAni();
  EXPECT_FLOAT_EQ(marker.transform().localScale().x, 1.0f);
  EXPECT_FLOAT_EQ(marker.color.w, 0.0f);
  engine.Advance(0.5);
  // Sets the background to an odd size by hand, so that its return to 1 must come from EndAimAni
  // and not from having been there all along.
  bg.SetLocalScale(glm::vec3(1.3f));
  hud->EndAimAni();
  engine.Advance(0.6);
  EXPECT_FLOAT_EQ(marker.color.w, 0.0f);
  EXPECT_FLOAT_EQ(marker.transform().localScale().x, 1.0f);
  EXPECT_FLOAT_EQ(bg.localScale().x, 1.0f);
  EXPECT_FALSE(hud->aim_C.Running());
}

}  // namespace
}  // namespace game::testing
