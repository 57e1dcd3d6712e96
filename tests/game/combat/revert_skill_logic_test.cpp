/*
 * Rerolls a ninja's skill on its page, for coins or for a completed video, and checks that the
 * store, the battle's own money total, the ninja's record and the visible texts agree afterwards.
 * A test opens the page for a position, clicks the change or the video button and compares these
 * places. The counter 当前忍术重铸免费进度 links the two ways to pay: a coin reroll raises it and a rewarded
 * video sets it back to 0. While it stands above 0 and coins are short, the video button takes the
 * place of the change button.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/core/ui_util.h"
#include "tests/game/combat/combat_pages_fixture.h"

namespace game::testing {
namespace {

using Reroll = CombatPages;

// Reads the name from the HUD's level-up entry and not from the page, to show that a reroll
// refreshes both.
const std::string& CardSkillName(GameUILogic& hud, int position) {
  return CombatPages::Child<engine::Text>(
             hud.view->levelUpGroup->GetChild(static_cast<size_t>(position)), "skillNameText")
      .text;
}

TEST_F(Reroll, ThePriceIsNineHundredPlusAHundredPerNinjaLevel) {
  struct Case {
    int level;
    std::string price;
  };
  // Level 1 costs 900 + 100 = 1000, level 5 costs 1400 and level 30 costs 3900.
  for (const Case& c : std::vector<Case>{{1, "1000"}, {5, "1400"}, {30, "3900"}}) {
    SCOPED_TRACE(c.level);
    SetNinjaLevel(1, c.level);
    RevertSkillView& page = OpenReroll(1);
    EXPECT_EQ(page.costText->text, c.price);
    EXPECT_EQ(reroll->currentPositionID, 1);
  }
}

TEST_F(Reroll, ThePageShowsTheNinjasSkillCard) {
  store.SetCurrentSkill_New(2, 3);
  RevertSkillView& page = OpenReroll(2);
  EXPECT_TRUE(flow->revertCanvas->gameObject().activeSelf());
  EXPECT_EQ(reroll->currentSkillID, 3);
  engine::Transform& card = *page.skillGroupRoot;
  EXPECT_EQ(Child<engine::Text>(card, "name").text, "s3");
  EXPECT_EQ(Child<engine::Text>(card, "name").color, UIUtil::CreatColor(60, 140, 200, 255));
  EXPECT_EQ(Child<engine::Text>(card, "des").text, "s3 des");
  // Icons are looked up by the skill id itself, but star pictures by the star count less one:
  // skill 3 has three stars and takes picture 2.
  EXPECT_EQ(Child<engine::Image>(card, "icon").sprite, prefab.skillIconImgList[3]);
  EXPECT_EQ(Child<engine::Image>(card, "levelImg").sprite, prefab.skillLevelImgList[2]);
  page.closeBtn->Click();
  EXPECT_FALSE(flow->revertCanvas->gameObject().activeSelf());
}

TEST_F(Reroll, ACoinRerollAlwaysEndsOnAnotherSkillAndTheNinjaTakesIt) {
  SetNinjaLevel(0, 5);
  // Exactly enough for 25 rerolls at level 5, so the last round also covers paying with the very
  // last coins.
  SetMoney(1400 * 25);
  RevertSkillView& page = OpenReroll(0);
  for (int round = 1; round <= 25; ++round) {
    SCOPED_TRACE(round);
    const int before = store.GetCurrentSkill_New(0);
    page.changeBtn->Click();
    const int after = store.GetCurrentSkill_New(0);
    // One round could miss a repeated pick by luck; 25 in a row make that unlikely.
    EXPECT_NE(after, before);
    EXPECT_GE(after, 1);
    EXPECT_LE(after, 4);
    EXPECT_EQ(reroll->currentSkillID, after);
    EXPECT_EQ(ninjas[0]->ninjaData.skillID, after);
    EXPECT_EQ(CardSkillName(*hud, 0), SkillName(after));
    EXPECT_EQ(RerollSkillName(), SkillName(after));
    EXPECT_EQ(store.GetCurrentMoneyNum(), 1400 * (25 - round));
    EXPECT_EQ(TipText(), "已重铸");
  }
  EXPECT_EQ(battle.当前忍术重铸免费进度, 25);
  // Only the record changes: the attack numbers stay as they were.
  EXPECT_EQ(ninjas[0]->ninjaData.level, 5);
}

TEST_F(Reroll, WithCoinsShortAndNoCoinRerollYetOnlyTheChangeButtonShowsAndItChangesNothing) {
  // One coin below the price of a level 1 ninja, the closest shortage there is.
  SetMoney(999);
  RevertSkillView& page = OpenReroll(0);
  EXPECT_TRUE(page.changeBtn->gameObject().activeSelf());
  EXPECT_FALSE(page.videoBtn->gameObject().activeSelf());
  EXPECT_EQ(page.costText->color, UIUtil::CreatColor(255, 43, 43, 255));

  // The button stays clickable without enough coins. The click gives the tip, and neither copy of
  // the money, the skill nor the counter moves.
  page.changeBtn->Click();
  EXPECT_EQ(TipText(), "金币不足");
  EXPECT_EQ(store.GetCurrentMoneyNum(), 999);
  EXPECT_EQ(battle.当前总金钱数目, 999);
  EXPECT_EQ(store.GetCurrentSkill_New(0), 1);
  EXPECT_EQ(ninjas[0]->ninjaData.skillID, 1);
  EXPECT_EQ(battle.当前忍术重铸免费进度, 0);
}

TEST_F(Reroll, WithASingleSkillNothingIsPaidForNothing) {
  // With one skill in the table there is no other to end on, so the click must stop before it
  // takes coins or raises the counter.
  Skills({{"only", 1}});
  SetMoney(5000);
  RevertSkillView& page = OpenReroll(0);
  page.changeBtn->Click();
  EXPECT_EQ(store.GetCurrentMoneyNum(), 5000);
  EXPECT_EQ(battle.当前总金钱数目, 5000);
  EXPECT_EQ(battle.当前忍术重铸免费进度, 0);
  EXPECT_NE(TipText(), "已重铸");
}

TEST_F(Reroll, OpeningAnEmptyPositionClosesThePage) {
  RevertSkillView& page = OpenReroll(0);
  (void)page;
  // No ninja stands at position 7. The page closes and keeps the position it had, so the id never
  // points at an empty place.
  reroll->Init(7);
  EXPECT_FALSE(flow->revertCanvas->gameObject().activeSelf());
  EXPECT_EQ(reroll->currentPositionID, 0);
}

TEST_F(Reroll, TheVideoOfferAlternatesWithCoinRerollsAndPaysOnlyAfterACompletedVideo) {
  AddAds(sdk::AdMode::fill);
  // Pays for one reroll exactly, which leaves the page short of coins with the counter at 1.
  SetMoney(1000);
  RevertSkillView& page = OpenReroll(0);
  page.changeBtn->Click();
  ASSERT_EQ(store.GetCurrentMoneyNum(), 0);
  // One coin reroll since the last video: the shortage now offers the video.
  EXPECT_FALSE(page.changeBtn->gameObject().activeSelf());
  EXPECT_TRUE(page.videoBtn->gameObject().activeSelf());

  const int before = store.GetCurrentSkill_New(0);
  page.videoBtn->Click();
  engine.Advance(2);
  EXPECT_EQ(store.GetCurrentSkill_New(0), before) << "nothing while the video plays";
  WatchVideo();
  EXPECT_NE(store.GetCurrentSkill_New(0), before);
  EXPECT_EQ(ninjas[0]->ninjaData.skillID, store.GetCurrentSkill_New(0));
  EXPECT_EQ(store.GetCurrentMoneyNum(), 0);
  EXPECT_EQ(battle.当前忍术重铸免费进度, 0);
  EXPECT_TRUE(page.changeBtn->gameObject().activeSelf());
  EXPECT_FALSE(page.videoBtn->gameObject().activeSelf());
}

TEST_F(Reroll, TheVideoRewardGoesToTheNinjaItWasOfferedFor) {
  AddAds(sdk::AdMode::fill);
  // Set by hand, this brings up the video offer without a coin reroll first, so ninja 1 still has
  // skill 1 when the video starts.
  battle.当前忍术重铸免费进度 = 1;
  RevertSkillView& page = OpenReroll(1);
  ASSERT_TRUE(page.videoBtn->gameObject().activeSelf());
  page.videoBtn->Click();
  // The page moves on to ninja 2 while the video for ninja 1 is still running.
  OpenReroll(2);
  WatchVideo();
  EXPECT_NE(store.GetCurrentSkill_New(1), 1);
  EXPECT_EQ(store.GetCurrentSkill_New(2), 1);
  // Paying the reward also turns the page back to the ninja it belongs to.
  EXPECT_EQ(reroll->currentPositionID, 1);
}

class RerollWithoutVideo : public Reroll, public ::testing::WithParamInterface<sdk::AdMode> {};

TEST_P(RerollWithoutVideo, ASkippedOrMissingVideoChangesNothing) {
  AddAds(GetParam());
  battle.当前忍术重铸免费进度 = 1;
  RevertSkillView& page = OpenReroll(0);
  page.videoBtn->Click();
  WatchVideo();
  EXPECT_EQ(store.GetCurrentSkill_New(0), 1);
  // The counter is cleared by the reward and not by the click, so the offer is still there for
  // another try.
  EXPECT_EQ(battle.当前忍术重铸免费进度, 1);
  EXPECT_TRUE(page.videoBtn->gameObject().activeSelf());
}

INSTANTIATE_TEST_SUITE_P(SkipAndNoFill, RerollWithoutVideo,
                         ::testing::Values(sdk::AdMode::skip, sdk::AdMode::nofill));

}  // namespace
}  // namespace game::testing
