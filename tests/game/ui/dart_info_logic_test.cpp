/*
 * Drives the dart upgrade page through its buttons and checks that three things agree after a
 * click: the coins and dart level in the store, the battle state's own copies of them, and the
 * texts and pictures on the page. The fixture loads the pictures, builds the pages and copies the
 * level into the battle; a test then sets the money where it matters and calls Open before it
 * touches the page. A plain table test at the end checks the price calculation without a scene.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/render/sprite.h"
#include "game/ui/dart_info_logic.h"
#include "game/ui/dart_info_view.h"
#include "tests/game/ui/upgrade_pages_fixture.h"

namespace game::testing {
namespace {

// Dart level 1 in the store and in force, three dart pictures, the page opened from the HUD.
class DartPage : public UpgradePagesScene {
 protected:
  void SetUp() override {
    // Levels count from 1 and the list from 0, so the picture of level 1 lands at index 0;
    // Picture() undoes the same shift.
    for (int level = 1; level <= 3; ++level) {
      prefab.dartIconImgList.push_back(
          std::make_shared<const engine::Sprite>("dart_" + std::to_string(level)));
    }
    SetUpPages();
    // The battle holds its own dart level beside the store's, so the two are brought level here
    // before a test compares them.
    battle.当前飞镖等级 = store.GetDartData().level;
  }
  void Open() {
    view->dartInfoBtn->Click();
    page = &DartInfoLogic::Instance();
    pageView = page->view.Get();
  }
  // Reads through pageView, which is null until Open() has run.
  void ExpectLevels(int current, const std::string& currentAttack, int next,
                    const std::string& nextAttack, const std::string& cost) const {
    EXPECT_EQ(TextOf(*pageView->currentGroup, "level"), "Lv. " + std::to_string(current));
    EXPECT_EQ(TextOf(*pageView->currentGroup, "attack"), "攻击: " + currentAttack);
    EXPECT_EQ(TextOf(*pageView->nextGroup, "level"), "Lv. " + std::to_string(next));
    EXPECT_EQ(TextOf(*pageView->nextGroup, "attack"), "攻击: " + nextAttack);
    EXPECT_EQ(pageView->costText->text, cost);
  }
  const engine::Sprite* Picture(int level) const {
    return prefab.dartIconImgList[static_cast<size_t>(level - 1)].get();
  }

  DartInfoLogic* page = nullptr;
  DartInfoView* pageView = nullptr;
};

TEST_F(DartPage, OpensFromTheHudWithTheLevelInForceBesideTheNext) {
  Open();
  EXPECT_TRUE(Shown(flow().dartInfoCanvas));
  ExpectLevels(1, "5", 2, "47", "2350");
  EXPECT_EQ(IconOf(*pageView->currentGroup), Picture(1));
  EXPECT_EQ(IconOf(*pageView->nextGroup), Picture(2));
  // One step per level: the bar is always empty.
  EXPECT_EQ(pageView->progress->text, "0/1");
  EXPECT_FLOAT_EQ(pageView->slider->fillAmount(), 0);
}

// Starts with exactly 2350 coins, the price at level 1, so the purchase must leave 0 and a price
// check that demanded more than the cost would fail here.
TEST_F(DartPage, ExactlyThePriceBuysTheNextLevelForTheDartsThrownFromNowOn) {
  SetMoney(2350);
  Open();
  pageView->levelUpButton->Click();
  EXPECT_EQ(store.GetCurrentMoneyNum(), 0);
  EXPECT_EQ(battle.当前总金钱数目, 0);
  EXPECT_EQ(store.GetDartData().level, 2);
  EXPECT_EQ(battle.当前飞镖等级, 2);
  ExpectLevels(2, "47", 3, "129", "8600");
  EXPECT_EQ(TakeTip(), "升级成功");

  // The next purchase is priced for the new level.
  SetMoney(8599);
  // One coin short of 8600: the old price of 2350 would let this click through, so the refusal
  // shows the price has moved with the level.
  pageView->levelUpButton->Click();
  EXPECT_EQ(TakeTip(), "金币不足");
  SetMoney(8600);
  pageView->levelUpButton->Click();
  EXPECT_EQ(store.GetCurrentMoneyNum(), 0);
  ExpectLevels(3, "129", 4, "251", "22750");
  // Past the last picture the last one shows.
  EXPECT_EQ(IconOf(*pageView->currentGroup), Picture(3));
  // Level 4 would need index 3 in a list of three, so the next group falls back to index 2, as the
  // current group already does at level 3.
  EXPECT_EQ(IconOf(*pageView->nextGroup), Picture(3));
}

TEST_F(DartPage, OneCoinShortBuysNothingAndChangesNothing) {
  SetMoney(2349);
  Open();
  pageView->levelUpButton->Click();
  EXPECT_EQ(TakeTip(), "金币不足");
  EXPECT_EQ(store.GetCurrentMoneyNum(), 2349);
  EXPECT_EQ(store.GetDartData().level, 1);
  EXPECT_EQ(battle.当前飞镖等级, 1);
  ExpectLevels(1, "5", 2, "47", "2350");
}

TEST_F(DartPage, ALevelWonOnTheWheelWhileThePageIsOpenIsShownBeforeAnythingIsSold) {
  SetMoney(20000);
  Open();
  // The wheel's dart prize: the store and the battle move on to level 2.
  store.DartLevelUp();
  battle.当前飞镖等级 = 2;
  // The page still shows level 1 at this click, so the click only brings it up to date and sells
  // nothing. The second click buys at the price now on view: 20000 - 8600 leaves 11400.
  pageView->levelUpButton->Click();
  EXPECT_EQ(store.GetCurrentMoneyNum(), 20000) << "not sold at level 1's price";
  ExpectLevels(2, "47", 3, "129", "8600");
  pageView->levelUpButton->Click();
  EXPECT_EQ(store.GetCurrentMoneyNum(), 20000 - 8600);
  EXPECT_EQ(store.GetDartData().level, 3);
}

TEST_F(DartPage, TheVideoButtonIsNotOpenYetAndCloseHidesThePage) {
  SetMoney(5000);
  Open();
  pageView->videroButton->Click();
  EXPECT_EQ(TakeTip(), "即将开放");
  EXPECT_EQ(store.GetCurrentMoneyNum(), 5000);
  EXPECT_EQ(store.GetDartData().level, 1);
  pageView->closeBtn->Click();
  EXPECT_FALSE(Shown(flow().dartInfoCanvas));
}

TEST(DartLevelUpCost, FollowsTheLevel) {
  struct Case {
    int level;
    int cost;
  };
  for (const Case& c :
       std::vector<Case>{{1, 2350}, {2, 8600}, {3, 22750}, {4, 47800}, {5, 84300}, {10, 585100}}) {
    SCOPED_TRACE(c.level);
    EXPECT_EQ(DartInfoLogic::CalculateLevelUpCost(c.level), c.cost);
  }
  // The limit is the largest 32-bit signed int. An overflow that wrapped round could give a
  // negative price, which any purse would cover.
  EXPECT_EQ(DartInfoLogic::CalculateLevelUpCost(100000), 2'147'483'647) << "saturates";
}

}  // namespace
}  // namespace game::testing
