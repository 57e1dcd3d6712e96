/*
 * Tests the prize wheel from opening to closing: what its sectors show, how the draw is weighted,
 * how far a spin turns, and what the prizes change in the store, the battle state, the HUD and the
 * tips. Some tests call single steps of the logic, such as OnReward or NextSpinStep, while others
 * click the buttons and advance the engine. Tests that change ultimate levels call InitPage again,
 * because the candidate is drawn there.
 */
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/engine.h"
#include "engine/scene/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/ui_util.h"
#include "game/ui/game_ui_logic.h"
#include "game/ui/game_ui_view.h"
#include "tests/game/ui/wheel_fixture.h"

namespace game::testing {
namespace {

TEST_F(Wheel, OpeningFillsTheSectorsFromTheLevelTheDartAndAnUnlockedUltimate) {
  EXPECT_EQ(wheel->moneyBasic, 750);
  // The coin sectors pay 1, 5 and 2 times moneyBasic.
  EXPECT_EQ(Label(2), "750");
  EXPECT_EQ(Label(4), "3750");
  EXPECT_EQ(Label(6), "1500");
  EXPECT_EQ(wheel->targetBigSkillID, 1);
  EXPECT_EQ(Icon(1)->name(), "ultimate_1");
  EXPECT_EQ(wheel->currentDartLevel, 1);
  EXPECT_EQ(Icon(3)->name(), "dart_1");
  EXPECT_EQ(Icon(5)->name(), "dart_1");
  EXPECT_EQ(wheel->count, 0);
  EXPECT_TRUE(wheelView->drawBtn->gameObject().activeSelf());
  EXPECT_FALSE(wheelView->videoBtn->gameObject().activeSelf());
}

TEST_F(Wheel, TheUltimateCandidateIsDrawnAmongLevelsOneToNine) {
  store.奥义升级(2);                              // 2 unlocked at level 1
  for (int i = 0; i < 9; ++i) store.奥义升级(1);  // 1 at level 10: maxed
  std::map<int, int> drawn;
  // Ultimate 1 is maxed and 3 is still locked, which leaves 2 as the only candidate. The draw is
  // random, so it is repeated to expose a stray one.
  for (int i = 0; i < 40; ++i) {
    wheel->InitPage();
    ++drawn[wheel->targetBigSkillID];
  }
  EXPECT_EQ(drawn, (std::map<int, int>{{2, 40}}));
}

TEST_F(Wheel, SectorsAreDrawnByTheirWeights) {
  EXPECT_EQ(wheel->SectorWeights(), (std::vector<int>{5, 55, 5, 10, 10, 15}));
  constexpr int kDraws = 20000;
  // The draw returns a sector from 1 to 6, so slot 0 stays unused. Over 20000 draws the share of
  // the 55 percent sector has a standard deviation of about 0.35 points, against a tolerance of 1.
  std::vector<int> hits(7);
  for (int i = 0; i < kDraws; ++i) ++hits[UIUtil::互斥事件发生概率分配机制(wheel->SectorWeights())];
  for (int k = 1; k <= 6; ++k) {
    EXPECT_NEAR(100.0 * hits[k] / kDraws, CircleDrawLogic::kSectorWeights[k - 1], 1.0) << k;
  }
}

TEST_F(Wheel, WithNoUltimateToRaiseItsShareGoesToThePlainCoinSector) {
  // Nine raises take the only unlocked ultimate from level 1 to 10, which leaves no candidate. The
  // 5 of sector 1 then moves to sector 2, 55 to 60, and the weights still add up to 100.
  for (int i = 0; i < 9; ++i) store.奥义升级(1);
  wheel->InitPage();
  EXPECT_EQ(wheel->targetBigSkillID, 0);
  EXPECT_EQ(Icon(1)->name(), "ultimate_0");
  EXPECT_EQ(wheel->SectorWeights(), (std::vector<int>{0, 60, 5, 10, 10, 15}));
}

TEST_F(Wheel, ASpinTurnsFiveToSixTurnsAndStopsJustPastItsTerminalAngle) {
  struct Case {
    int area;
    int jitter;
    int steps;
    // Sector 6 turns far enough to slow to its last, kept step just under 1 degree.
    bool slowsBelowOne;
  };
  for (const Case& c : {Case{1, -10, 187, false}, Case{1, 9, 190, false}, Case{6, 9, 274, true}}) {
    const float terminal = CircleDrawLogic::TerminalAngle(c.area) + static_cast<float>(c.jitter);
    float total = 0, step = 3, last = 0;
    int steps = 0;
    while (total < terminal) {
      // Each step depends on the one before, so it is fed back with its sign while the total adds
      // up its size. The loop ends on the first step that reaches the terminal angle, so the
      // overshoot is smaller than that step.
      step = CircleDrawLogic::NextSpinStep(total, terminal, step);
      last = std::fabs(step);
      total += last;
      ++steps;
    }
    SCOPED_TRACE(c.area);
    EXPECT_GE(total, terminal);
    EXPECT_LT(total - terminal, last);
    EXPECT_EQ(steps, c.steps);
    EXPECT_EQ(last < 1.0f, c.slowsBelowOne);
  }
  EXPECT_FLOAT_EQ(CircleDrawLogic::TerminalAngle(1), 1800);
  EXPECT_FLOAT_EQ(CircleDrawLogic::TerminalAngle(6), 2100);
}

// Which prize a spin paid, read off the store.
int PaidSector(int moneyBefore, int moneyAfter, int dartBefore, int dartAfter, int ultBefore,
               int ultAfter) {
  // These amounts hold only while moneyBasic is 750; 0 means that no expected change was found.
  const int gained = moneyAfter - moneyBefore;
  if (gained == 750) return 2;
  if (gained == 3750) return 4;
  if (gained == 1500) return 6;
  if (dartAfter == dartBefore + 1) return 35;  // sectors 3 and 5 pay alike
  if (ultAfter == ultBefore + 1) return 1;
  return 0;
}

TEST_F(Wheel, TheWheelStopsOnTheSectorItPaysOnRealTime) {
  // With game time frozen, the spin can finish only if it runs on real time.
  engine.clock().SetTimeScale(0);
  std::map<int, int> seen;
  for (int spin = 0; spin < 12; ++spin) {
    Open();
    const int money = store.GetCurrentMoneyNum();
    const int dart = store.GetDartData().level;
    // No other ultimate is unlocked, so this is the one a spin can raise.
    const int ult = store.获得奥义数据(1);
    wheelView->drawBtn->Click();
    EXPECT_FALSE(wheelView->drawBtn->gameObject().activeSelf());
    engine.Advance(5);
    const int paid = PaidSector(money, store.GetCurrentMoneyNum(), dart, store.GetDartData().level,
                                ult, store.获得奥义数据(1));
    ASSERT_NE(paid, 0) << "spin " << spin << " paid nothing";
    ++seen[paid];
    // Sector k sits 60 (k - 1) degrees round; the jitter and the last step stay within 11.
    const float turned = Turned();
    // Rounds to the nearest sector. A jitter of -10 on sector 1 reads as 350 degrees: 350 / 60
    // rounds to 6, and the modulo brings that back to sector 1.
    const int under = static_cast<int>(std::lround(turned / 60.0f)) % 6 + 1;
    if (paid == 35) {
      EXPECT_TRUE(under == 3 || under == 5) << turned;
    } else {
      EXPECT_EQ(under, paid) << turned;
    }
    // The remainder is the signed shortest distance, so 350 degrees counts as 10 away from sector
    // 1, not 350.
    EXPECT_LT(std::fabs(std::remainder(turned - 60.0f * static_cast<float>(under - 1), 360.0f)),
              11.0f);
    engine.Advance(2);  // the prize tip ends
    EXPECT_TRUE(wheelView->videoBtn->gameObject().activeSelf());
  }
  EXPECT_GE(seen.size(), 2u);
}

TEST_F(Wheel, CoinPrizeCountsTheHudUpAndShowsTheCoinTip) {
  wheel->GetRewardMoney(5);
  EXPECT_EQ(store.GetCurrentMoneyNum(), 3750);
  EXPECT_TRUE(view->MoneyTipRoot->gameObject().activeSelf());
  engine.Advance(1.1);
  EXPECT_EQ(hudView.moneyText->text, "3750");
  EXPECT_FALSE(view->MoneyTipRoot->gameObject().activeSelf());
  EXPECT_TRUE(wheelView->videoBtn->gameObject().activeSelf());
}

TEST_F(Wheel, TheUltimatePrizeRaisesTheUltimateItsIconShowed) {
  store.奥义升级(3);
  store.奥义升级(3);  // 3 at level 2
  wheel->InitPage();
  const int target = wheel->targetBigSkillID;
  // Ultimates 1 and 3 are both candidates, at levels 1 and 2, so either may be drawn and the
  // expected level is read from the store.
  ASSERT_TRUE(target == 1 || target == 3);
  EXPECT_EQ(Icon(1)->name(), "ultimate_" + std::to_string(target));
  const int before = store.获得奥义数据(target);
  wheel->OnReward(1);
  EXPECT_EQ(store.获得奥义数据(target), before + 1);
  EXPECT_EQ(view->normalTipText->text, UIUtil::SetStringColor("ultimate", "FFB910") + "已升至 " +
                                           std::to_string(before + 1) + " 级");
}

TEST_F(Wheel, TheDartPrizeRaisesTheStoredAndTheBattleDartLevel) {
  // The battle state holds its own dart level, so both start equal and both have to move to 2.
  battle.当前飞镖等级 = store.GetDartData().level;
  wheel->OnReward(3);
  EXPECT_EQ(store.GetDartData().level, 2);
  EXPECT_EQ(battle.当前飞镖等级, 2);
  EXPECT_EQ(view->normalTipText->text, "手里剑已升至 2 级");
}

TEST_F(Wheel, DeactivatingThePageMidSpinPaysNothing) {
  wheelView->drawBtn->Click();
  engine.Advance(1);
  context.wheelCanvas->gameObject().SetActive(false);
  // With the first second this makes 7, longer than the 5 a full spin gets above, so a prize that
  // was merely late would show up.
  engine.Advance(6);
  EXPECT_EQ(store.GetCurrentMoneyNum(), 0);
  EXPECT_EQ(store.GetDartData().level, 1);
  EXPECT_EQ(store.获得奥义数据(1), 1);
}

TEST_F(Wheel, ClosingLeavesTheWheelAndOpensTheEndOfLevelPageOnce) {
  wheel->count = 1;
  wheel->OnReward(2);  // its tip is still up when the player closes
  wheelView->closeBtn->Click();
  EXPECT_FALSE(WheelShown());
  EXPECT_TRUE(PageShown());
  // Hides the page by hand so that a second opening, set off when the tip ends, would be noticed.
  hudView.valueChangePage->gameObject().SetActive(false);
  engine.Advance(2);
  EXPECT_FALSE(PageShown());
}

}  // namespace
}  // namespace game::testing
