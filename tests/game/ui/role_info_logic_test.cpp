/*
 * Exercises the ninja page from opening to purchase and closing. The fixture puts a ninja at level
 * 9 so that a single purchase crosses a rank, and the tests compare the page's two columns, the
 * stored record, the ninja in battle and the HUD card, which must agree after each sale. Prices
 * are taken from the record's own cost method, not written as numbers.
 */
#include <string>

#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "game/ui/role_info_logic.h"
#include "game/ui/role_info_view.h"
#include "tests/game/ui/upgrade_pages_fixture.h"

namespace game::testing {
namespace {

// Three ninjas; the one on position 1 at level 9, one level below the 中忍 rank.
class RolePage : public UpgradePagesScene {
 protected:
  // The pages must be built first, since that provides the battle ninja changed here. The level is
  // then written to the store and to that ninja separately, and the HUD group is set up again
  // last, from the new state.
  void SetUp() override {
    SetUpPages();
    NinjaDataType veteran = store.GetNinjaData(1);
    veteran.level = 9;
    store.SetNinjaData(1, veteran);
    battle.ninjaDataDic[1]->Init(1, veteran);
    hud->InitLevelUpGroup();
  }
  // Through the head on the ninja's HUD card, as the player opens it.
  void Open(int position) {
    // The two page pointers are null until this has run, so a test must call it before using them.
    Child<engine::Button>(Card(position), "icon").Click();
    page = &RoleInfoLogic::Instance();
    pageView = page->view.Get();
  }
  // Works on a local copy of the record, so asking for a price leaves the stored level alone. The
  // result is the cost of going from the given level to the next.
  int PriceAt(int level) const {
    NinjaDataType record = store.GetNinjaData(1);
    record.level = level;
    return record.GetLevelUpCost();
  }

  RoleInfoLogic* page = nullptr;
  RoleInfoView* pageView = nullptr;
};

TEST_F(RolePage, ANinjaAtLevel9ShowsTheNextRankBesideItsOwn) {
  Open(1);
  EXPECT_TRUE(Shown(flow().roleCanvas));
  EXPECT_EQ(page->positionID, 1);
  engine::Transform& current = *pageView->currentGroup;
  engine::Transform& next = *pageView->nextGroup;
  EXPECT_EQ(TextOf(current, "level"), "Lv. 9");
  EXPECT_EQ(TextOf(current, "qualityText"), "下忍");
  EXPECT_EQ(IconOf(current), prefab.ninjaHeadIconList[0].get());
  EXPECT_EQ(TextOf(next, "level"), "Lv. 10");
  EXPECT_EQ(TextOf(next, "qualityText"), "中忍");
  EXPECT_EQ(IconOf(next), prefab.ninjaHeadIconList[1].get());
  // Attack 10 at level 1, growing with (level - 1)^1.5.
  EXPECT_EQ(TextOf(current, "attack"), "攻击: 77");
  // The figures fit a factor of 3 with the fraction dropped: 10 + 3 * 27 = 91 at level 10, and 10
  // + 3 * 22.63 = 77.88, shown as 77, at level 9.
  EXPECT_EQ(TextOf(next, "attack"), "攻击: 91");
  EXPECT_EQ(pageView->costText->text, std::to_string(PriceAt(9)));
}

TEST_F(RolePage, TwoPurchasesInARowEachPayTheLevelShownThenTheCoinsRunOut) {
  const int first = PriceAt(9);
  const int second = PriceAt(10);
  // The two prices must differ, or charging the wrong level's price would leave the same balance
  // and go unnoticed.
  ASSERT_LT(first, second);
  // Exactly enough for two purchases, so the third click meets a balance of 0.
  SetMoney(first + second);
  Open(1);

  pageView->levelUpButton->Click();
  EXPECT_EQ(store.GetCurrentMoneyNum(), second);
  EXPECT_EQ(store.GetNinjaData(1).level, 10);
  EXPECT_EQ(battle.ninjaDataDic[1]->ninjaData.level, 10) << "the ninja fights at once at 10";
  EXPECT_EQ(pageView->costText->text, std::to_string(second));
  EXPECT_EQ(TextOf(*pageView->currentGroup, "qualityText"), "中忍");
  EXPECT_EQ(TextOf(Card(1), "levelText"), "10") << "the HUD card follows";

  pageView->levelUpButton->Click();
  EXPECT_EQ(store.GetCurrentMoneyNum(), 0);
  EXPECT_EQ(store.GetNinjaData(1).level, 11);
  EXPECT_EQ(TextOf(*pageView->currentGroup, "level"), "Lv. 11");

  pageView->levelUpButton->Click();
  EXPECT_EQ(TakeTip(), "金币不足");
  EXPECT_EQ(store.GetNinjaData(1).level, 11);
  EXPECT_EQ(store.GetNinjaData(0).level, 1) << "only the ninja shown is levelled";
}

TEST_F(RolePage, ACardLevelUpWhileThePageIsOpenIsShownBeforeAnythingIsSold) {
  SetMoney(100000);
  Open(1);
  // Raises the ninja from 9 to 10 behind the open page, which was filled in at level 9.
  hud->OnLevelUpButtonClick(1);
  const int afterCard = store.GetCurrentMoneyNum();
  EXPECT_EQ(afterCard, 100000 - PriceAt(9));
  // The first click finds the page out of date and only refreshes it, so the money stays put. The
  // next click buys level 11 at the price now on show.
  pageView->levelUpButton->Click();
  EXPECT_EQ(store.GetCurrentMoneyNum(), afterCard) << "not sold at level 9's price";
  EXPECT_EQ(TextOf(*pageView->currentGroup, "level"), "Lv. 10");
  pageView->levelUpButton->Click();
  EXPECT_EQ(store.GetCurrentMoneyNum(), afterCard - PriceAt(10));
  EXPECT_EQ(store.GetNinjaData(1).level, 11);
}

TEST_F(RolePage, TheVideoButtonIsNotOpenYetAndCloseHidesThePage) {
  SetMoney(5000);
  Open(0);
  pageView->videroButton->Click();
  EXPECT_EQ(TakeTip(), "即将开放");
  // Neither the money nor the level may move, although 5000 coins are at hand.
  EXPECT_EQ(store.GetCurrentMoneyNum(), 5000);
  EXPECT_EQ(store.GetNinjaData(0).level, 1);
  pageView->closeBtn->Click();
  EXPECT_FALSE(Shown(flow().roleCanvas));
}

TEST_F(RolePage, APositionWithoutANinjaClosesThePage) {
  // Three ninjas are set up, so position 5 has none. The HUD is called directly because there is
  // no ninja's card to click.
  hud->OpenRoleInfoPage(5);
  EXPECT_FALSE(Shown(flow().roleCanvas));
}

TEST(NinjaQualityName, NamesEachRank) {
  EXPECT_EQ(RoleInfoLogic::QualityName(0), "下忍");
  EXPECT_EQ(RoleInfoLogic::QualityName(1), "中忍");
  EXPECT_EQ(RoleInfoLogic::QualityName(2), "上忍");
  EXPECT_EQ(RoleInfoLogic::QualityName(3), "头目");
}

}  // namespace
}  // namespace game::testing
