/*
 * Drives the ultimate page through its buttons and checks level texts, prices, the power cap and
 * the choice between coin and video upgrades. A test sets stored levels and coins, opens the page
 * from the HUD, then clicks; a purchase shows in the store, in the battle totals and in the
 * redrawn page, so the checks look at all three. The counter 当前奥义免费升级进度 decides what a coin
 * shortage offers: at 0 the coin button stays, at 1 the video button replaces it. The advert
 * suites add a network that fills, is skipped or has nothing to show.
 */
#include <climits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/core/ui_util.h"
#include "tests/game/combat/combat_pages_fixture.h"

namespace game::testing {
namespace {

using Ultimates = CombatPages;

// Gray marks a locked level text, green one that can be unlocked or is at the maximum, and red a
// price above the coins held.
const engine::Color kGray = UIUtil::CreatColor(133, 133, 133, 255);
const engine::Color kGreen = UIUtil::CreatColor(57, 174, 9, 255);
const engine::Color kRed = UIUtil::CreatColor(255, 43, 43, 255);

TEST_F(Ultimates, EachUltimateUnlocksOnlyOnceThePreviousReachesLevelTen) {
  // One level short of the threshold, so the second ultimate must still be locked.
  SetUltimate(1, 9);
  BigSkillView& page = OpenUltimates();
  ASSERT_EQ(Entries(*page.contentRoot).size(), 3u);
  EXPECT_EQ(UltimateLevelText(1), "LV. 9");
  EXPECT_EQ(UltimateLevelText(2), "(未解锁)");
  EXPECT_EQ(Child<engine::Text>(UltimateItem(2), "level").color, kGray);
  // Icon 0 is the picture for locked ultimates and an unlocked one uses its id as the index. The
  // name and background lists start with ultimate 1, so ultimate 2 is at index 1 there.
  EXPECT_EQ(Child<engine::Image>(UltimateItem(2), "icon").sprite, prefab.bigSkillIconList[0]);
  EXPECT_EQ(Child<engine::Image>(UltimateItem(2), "name").sprite, page.grayNameList[1]);
  // Locked items show the base value.
  EXPECT_EQ(Child<engine::Text>(UltimateItem(2), "des").text, "造成300点伤害");

  // A locked item can still be selected; the page then names the condition, which refers to the
  // ultimate before it, in place of the purchase controls.
  SelectUltimate(2);
  EXPECT_EQ(ultimatePage->currentSelectID, 2);
  EXPECT_TRUE(Shown(page.tip));
  EXPECT_EQ(page.tip->text, "解锁条件: [疾风]达到10级");
  EXPECT_EQ(page.tip->color, UIUtil::CreatColor(130, 130, 130, 255));
  EXPECT_FALSE(Shown(page.levelUpBtn));
  EXPECT_FALSE(Shown(page.videoBtn));
  EXPECT_FALSE(Shown(page.costText));
  EXPECT_FALSE(Shown(page.costIcon));
  // Only the selected item's frame is shown.
  EXPECT_FALSE(Shown(*UltimateItem(1).Find("frame")));
  EXPECT_TRUE(Shown(*UltimateItem(2).Find("frame")));

  SetUltimate(1, 10);
  SetMoney(4000);
  // The selection survives reopening. The price below is that of unlocking ultimate 2; ultimate 1
  // at level 10 would cost 2000 x 11 = 22000.
  OpenUltimates();
  EXPECT_EQ(UltimateLevelText(2), "(可解锁)");
  EXPECT_EQ(Child<engine::Text>(UltimateItem(2), "level").color, kGreen);
  EXPECT_EQ(UltimateLevelText(3), "(未解锁)");
  EXPECT_FALSE(Shown(page.tip));
  EXPECT_TRUE(Shown(page.levelUpBtn));
  EXPECT_EQ(page.costText->text, "4000");
  SelectUltimate(3);
  EXPECT_EQ(page.tip->text, "解锁条件: [雷霆]达到10级");
  // The price text is filled in for a locked ultimate too, although the page hides it.
  EXPECT_EQ(page.costText->text, "8000");
}

// The cost is 2000 x (level + 1), doubled once for each id above 1. Level 9 of ultimate 2 gives
// 2000 x 10 x 2 = 40000.
TEST_F(Ultimates, CostDoublesWithEachUltimateAndGrowsWithTheLevel) {
  struct Case {
    int level;
    int id;
    int cost;
  };
  for (const Case& c : std::vector<Case>{{0, 1, 2000},
                                         {0, 2, 4000},
                                         {0, 3, 8000},
                                         {1, 1, 4000},
                                         {9, 2, 40000},
                                         {19, 3, 160000}}) {
    SCOPED_TRACE(std::to_string(c.level) + " " + std::to_string(c.id));
    EXPECT_EQ(BigSkillUILogic::CalculateCost(c.level, c.id), c.cost);
  }
  // The true product doesn't fit an int, so the result is held at the largest int and can't wrap
  // to a small or negative price.
  EXPECT_EQ(BigSkillUILogic::CalculateCost(INT_MAX, 3), INT_MAX);
  // A damaged stored level costs what an unlock does, never nothing.
  EXPECT_EQ(BigSkillUILogic::CalculateCost(-3, 1), 2000);
}

TEST_F(Ultimates, UnlockingTheSecondSpendsItsCostAndRaisesThePowerCapWithATip) {
  SetUltimate(1, 10);
  SetMoney(4500);
  // With just the first ultimate unlocked the cap is 100, however high its level; the unlock below
  // adds another 100.
  ASSERT_EQ(battle.当前最大能量, 100);
  BigSkillView& page = OpenUltimates();
  SelectUltimate(2);
  page.levelUpBtn->Click();

  EXPECT_EQ(store.GetCurrentMoneyNum(), 500);
  EXPECT_EQ(battle.当前总金钱数目, 500);
  EXPECT_EQ(store.获得奥义数据(2), 1);
  EXPECT_EQ(battle.当前最大能量, 200);
  EXPECT_EQ(TipText(), "能量上限提高到200");
  // A coin upgrade moves the counter from 0 to 1, which makes the next shortage offer the video.
  EXPECT_EQ(battle.当前奥义免费升级进度, 1);
  // The page is rebuilt in place, still on ultimate 2.
  engine.Advance(0.1);
  ASSERT_EQ(Entries(*page.contentRoot).size(), 3u);
  EXPECT_EQ(UltimateLevelText(2), "LV. 1");
  EXPECT_EQ(Child<engine::Image>(UltimateItem(2), "icon").sprite, prefab.bigSkillIconList[2]);
  EXPECT_EQ(Child<engine::Image>(UltimateItem(2), "name").sprite, page.nameList[1]);
  EXPECT_EQ(Child<engine::Image>(UltimateItem(2), "bg").sprite, page.bgList[1]);
  // Ultimate 2 now stands at level 1, so the next step costs 2000 x 2 x 2 = 8000. The 500 coins
  // left don't cover it, hence the red.
  EXPECT_EQ(page.costText->text, "8000");
  EXPECT_EQ(page.costText->color, kRed);
}

TEST_F(Ultimates, ALevelUpBelowTheTopUltimateKeepsTheCapAndShowsTheNewDamage) {
  SetMoney(5000);
  BigSkillView& page = OpenUltimates();
  // Nothing was selected beforehand: a page opened for the first time starts on ultimate 1. Going
  // from level 1 to 2 costs 4000.
  page.levelUpBtn->Click();
  EXPECT_EQ(store.获得奥义数据(1), 2);
  EXPECT_EQ(store.GetCurrentMoneyNum(), 1000);
  EXPECT_EQ(battle.当前最大能量, 100);
  // rfind with position 0 returns 0 just when the text begins with the prefix, so this rules out
  // the cap tip without fixing which other tip is shown.
  EXPECT_NE(TipText().rfind("能量上限提高到", 0), 0u);
  EXPECT_EQ(Child<engine::Text>(UltimateItem(1), "des").text, "造成140点伤害");
  // The HUD's money text counts down to the stored coins.
  engine.Advance(1.0);
  EXPECT_EQ(hud->view->moneyText->text, "1000");
}

TEST_F(Ultimates, AtTheMaximumLevelThePageShowsMaxInGreenAndNothingCanBeBought) {
  SetUltimate(1, 20);
  // Far more than a level could cost here, so the level limit alone must stop the purchase.
  SetMoney(1000000);
  BigSkillView& page = OpenUltimates();
  EXPECT_TRUE(Shown(page.tip));
  EXPECT_EQ(page.tip->text, "已满级");
  EXPECT_EQ(page.tip->color, kGreen);
  EXPECT_FALSE(Shown(page.levelUpBtn));
  EXPECT_FALSE(Shown(page.videoBtn));
  EXPECT_FALSE(Shown(page.costText));
  EXPECT_FALSE(Shown(page.costIcon));

  // The button is hidden, so the logic is called directly to prove that it refuses by itself.
  ultimatePage->LevelUp(1);
  EXPECT_EQ(TipText(), "已满级");
  EXPECT_EQ(store.获得奥义数据(1), 20);
  EXPECT_EQ(store.GetCurrentMoneyNum(), 1000000);
}

TEST_F(Ultimates, WithCoinsShortAndNoCoinUpgradeYetOnlyTheCoinButtonShowsAndItChangesNothing) {
  // Ultimate 1 starts at level 1, where the next level costs 4000.
  SetMoney(1999);
  BigSkillView& page = OpenUltimates();
  EXPECT_TRUE(Shown(page.levelUpBtn));
  EXPECT_FALSE(Shown(page.videoBtn));
  EXPECT_EQ(page.costText->color, kRed);

  page.levelUpBtn->Click();
  EXPECT_EQ(TipText(), "金币不足");
  EXPECT_EQ(store.GetCurrentMoneyNum(), 1999);
  EXPECT_EQ(battle.当前总金钱数目, 1999);
  EXPECT_EQ(store.获得奥义数据(1), 1);
  // A refused purchase doesn't count as a coin upgrade, so clicking without enough coins can't
  // bring up the video offer.
  EXPECT_EQ(battle.当前奥义免费升级进度, 0);
}

TEST_F(Ultimates, ReopeningRebuildsTheListWithoutDuplicates) {
  BigSkillView& page = OpenUltimates();
  OpenUltimates();
  // Destroyed entries stay under the root until the frame ends, so time must pass before the raw
  // child count below can be exact.
  engine.Advance(0.1);
  OpenUltimates();
  engine.Advance(0.1);
  EXPECT_EQ(page.contentRoot->childCount(), 3u);
  // The frame list has to be emptied along with the entries, or it would keep references to
  // destroyed items.
  EXPECT_EQ(ultimatePage->frameList.size(), 3u);
  page.closeBtn->Click();
  EXPECT_FALSE(flow->bigSKillCanvas->gameObject().activeSelf());
}

// The ultimate page with the scene's advert object.
class UltimateVideos : public Ultimates {};

// Runs one full cycle of the counter: a coin upgrade sets it to 1 and brings up the video, and the
// video upgrade sets it back to 0 and brings back the coin button.
TEST_F(UltimateVideos, TheVideoOfferAlternatesWithCoinUpgradesAndPaysOnlyAfterACompletedVideo) {
  AddAds(sdk::AdMode::fill);
  // Level 1 to 2 of the first ultimate.
  SetMoney(4000);
  // The 4000 coins pay for exactly one level, so the page redrawn after the click is already short
  // of coins.
  BigSkillView& page = OpenUltimates();
  page.levelUpBtn->Click();
  ASSERT_EQ(store.获得奥义数据(1), 2);
  ASSERT_EQ(store.GetCurrentMoneyNum(), 0);
  // One coin upgrade since the last video: a shortage now offers the video.
  EXPECT_FALSE(Shown(page.levelUpBtn));
  EXPECT_TRUE(Shown(page.videoBtn));

  // Counted before the click, so the later check proves that exactly one more video was completed
  // for this reward.
  const int granted = network->videosCompleted();
  page.videoBtn->Click();
  engine.Advance(2);
  EXPECT_EQ(store.获得奥义数据(1), 2) << "nothing while the video plays";
  WatchVideo();
  EXPECT_EQ(network->videosCompleted(), granted + 1);
  EXPECT_EQ(store.获得奥义数据(1), 3);
  EXPECT_EQ(store.GetCurrentMoneyNum(), 0);
  EXPECT_EQ(battle.当前奥义免费升级进度, 0);
  // After the video upgrade the next shortage offers the coin button again.
  EXPECT_TRUE(Shown(page.levelUpBtn));
  EXPECT_FALSE(Shown(page.videoBtn));
}

TEST_F(UltimateVideos, TheRewardGoesToTheUltimateTheVideoWasOfferedFor) {
  AddAds(sdk::AdMode::fill);
  // Set directly to reach the video offer without buying a level first.
  battle.当前奥义免费升级进度 = 1;
  SetUltimate(1, 10);
  BigSkillView& page = OpenUltimates();
  ASSERT_TRUE(Shown(page.videoBtn));
  page.videoBtn->Click();
  // The player taps the locked third ultimate before the reward arrives.
  SelectUltimate(3);
  // The reward follows the id held when the video was started, not the current selection. Ultimate
  // 1 rises from 10 to 11 and the page stays on the third.
  WatchVideo();
  EXPECT_EQ(store.获得奥义数据(1), 11);
  EXPECT_EQ(store.获得奥义数据(3), 0);
  EXPECT_EQ(ultimatePage->currentSelectID, 3);
}

TEST_F(UltimateVideos, AVideoRewardArrivingAtTheMaximumLevelGrantsNothing) {
  AddAds(sdk::AdMode::fill);
  battle.当前奥义免费升级进度 = 1;
  SetUltimate(1, 19);
  BigSkillView& page = OpenUltimates();
  ASSERT_TRUE(Shown(page.videoBtn));
  page.videoBtn->Click();
  // Raised to the top by other means while the video plays.
  SetUltimate(1, 20);
  WatchVideo();
  EXPECT_EQ(store.获得奥义数据(1), 20);
  // A reward that grants no level leaves the counter alone, so the offer isn't used up.
  EXPECT_EQ(battle.当前奥义免费升级进度, 1);
}

class UltimateWithoutVideo : public Ultimates, public ::testing::WithParamInterface<sdk::AdMode> {};

// Both modes must end alike: no level gained, the counter still at 1 and the video button still on
// show.
TEST_P(UltimateWithoutVideo, ASkippedOrMissingVideoGrantsNothingAndKeepsTheOffer) {
  AddAds(GetParam());
  battle.当前奥义免费升级进度 = 1;
  BigSkillView& page = OpenUltimates();
  ASSERT_TRUE(Shown(page.videoBtn));
  page.videoBtn->Click();
  // Waits the full length of a video even though none may be running, so a reward paid late by
  // mistake would still be caught.
  WatchVideo();
  EXPECT_EQ(store.获得奥义数据(1), 1);
  EXPECT_EQ(battle.当前奥义免费升级进度, 1);
  EXPECT_TRUE(Shown(page.videoBtn));
}

INSTANTIATE_TEST_SUITE_P(SkipAndNoFill, UltimateWithoutVideo,
                         ::testing::Values(sdk::AdMode::skip, sdk::AdMode::nofill));

}  // namespace
}  // namespace game::testing
